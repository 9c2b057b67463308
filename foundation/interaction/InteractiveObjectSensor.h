#pragma once

#include <functional>
#include <vector>

#include "foundation/interaction/InteractiveObject.h"

namespace App::Interaction {

// Picks the nearest usable interactive object around the player a few times a second, rather than every
// frame: the list is short but the answer is only needed when Interact goes down or the HUD redraws its button.
class InteractiveObjectSensor {
public:
    static constexpr float SCAN_INTERVAL = 0.33f;
    static constexpr float SCAN_DISTANCE = 3.0f;

    InteractiveObjectSensor() { list.reserve(4); }

    // The choice of the last scan; between scans it may have been destroyed or left reach.
    Interaction::InteractiveObject* InteractiveObject() const { return interactiveObject.Get(); }

    // Where the player stands is asked at each scan, so that the sensor follows a switched character.
    using PlayerTransformSource = std::function<const Engine::Transform*()>;

    void Initialize(PlayerTransformSource playerTransform);
    void Update(float deltaTime);
    void Register(Interaction::InteractiveObject* interactiveObject);
    void Unregister(Interaction::InteractiveObject* interactiveObject);

private:
    void Scan();

    Engine::Ref<Interaction::InteractiveObject> interactiveObject;
    float scanTimer = 0.0f;
    bool isInitialized = false;
    PlayerTransformSource playerTransform;
    std::vector<Engine::Ref<Interaction::InteractiveObject>> list;
};

}  // namespace App::Interaction

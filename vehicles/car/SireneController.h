#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Light;
}

namespace App::Vehicles {

// The flashing light bar of police cars, ambulances and fire trucks: two lights fading against each other.
// Switched on and off by activating its own object; the fade carries on where it stopped.
class SireneController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Light> light1;
    Engine::Ref<Engine::Light> light2;
    float speed = 1.0f;  // fades per second
    float maxLightIntensity = 1.0f;

    void Update() override;

    void Run();
    void Stop();
    // The object's own flag: a siren under an inactive car still counts as switched on.
    bool Running() const;

    float Current() const { return current; }
    int Direction() const { return direction; }

private:
    int direction = 1;      // +1 brightens light1, -1 dims it
    float current = 0.0f;   // fade position, 0..1
};

}  // namespace App::Vehicles

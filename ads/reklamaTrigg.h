#pragma once

#include "platform/core/Component.h"

namespace App {

class Reklamaa;

// A zone of the game scene that asks for an interstitial the first time the player stands in any zone, on
// devices with more than 1024 MB of memory stored under "ram". From then on every zone, of this scene and of
// every scene loaded later in the run, removes itself within about a second.
class reklamaTrigg : public Engine::Behaviour {
public:
    static constexpr const char* MemoryKey = "ram";
    static constexpr int MemoryLimit = 1024;
    static constexpr float RemoveDelaySeconds = 1.0f;

    // Empty when the scene has no ad manager.
    Engine::Ref<Reklamaa> reklama;
    // Set once the player has stood in any zone; shared by all zones and kept for the whole run.
    static bool reklamaOn;

    void Start() override;
    void Update() override;
    void OnTriggerStay(Engine::Collider& other) override;
};

}  // namespace App

#pragma once

#include "platform/core/Component.h"

namespace App {

// Effects that play while the player, or a vehicle he stole (an object named "stolen"), is inside the
// trigger.
class particleTriggerOn : public Engine::Behaviour {
public:
    static constexpr const char* StolenName = "stolen";

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    static bool Wakes(const Engine::Collider& other);
};

}  // namespace App

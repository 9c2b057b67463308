#pragma once

#include "platform/core/Component.h"

namespace App {

// Removes its object when the player walks into its trigger, or from the start once the tutorial is done.
class HideTrigger : public Engine::Behaviour {
public:
    static constexpr const char* TutorialKey = "tutorial";

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace App

#pragma once

#include "platform/core/Component.h"

namespace App {

// A kill zone (a pit, the sea): the player and enemies entering it die at once; with destroy set anything
// else entering it is removed.
class DeadTrigger : public Engine::Behaviour {
public:
    bool destroy = false;

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace App

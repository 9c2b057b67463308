#pragma once

#include "platform/core/Component.h"

namespace App::Vehicles::Garbage {

// A container's approach point for AI trucks ("AIpoint"): where a truck heads first, the checkpoints around
// the spot it lifts from, and that spot. Reserved while one AI truck works the container or the player's job
// has it as its target, so that nobody else picks it.
class AIPointController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> virtualBack;
    Engine::Ref<Engine::Transform> virtualLeft;
    Engine::Ref<Engine::Transform> virtualRight;
    // Where an AI truck stops to lift the container.
    Engine::Ref<Engine::Transform> finish;

    // Reserved.
    bool IsFull() const { return reserved; }
    void SetIsFull(bool value) { reserved = value; }

private:
    bool reserved = false;
};

}  // namespace App::Vehicles::Garbage

#pragma once

#include <set>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class Animator;
class Rigidbody;
}  // namespace Engine

namespace App::Player {

// Shared switch of a humanoid's main rigid body: it stays kinematic while any of its users asks for it.
class RigidbodyHelper : public Engine::Behaviour {
public:
    Engine::Event<bool> OnKinematic;

    void OnCreate() override { Init(); }
    // Turning kinematic also switches the animator's root motion off; turning back does not switch it on.
    void SetKinematic(bool kinematic, const void* setBy);
    bool IsHeldBy(const void* setBy) const { return kinematicSetters.count(setBy) > 0; }

private:
    void Init();

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Engine::Animator> animator;
    std::set<const void*> kinematicSetters;
    bool initialized = false;
};

}  // namespace App::Player

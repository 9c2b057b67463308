/*
 * Switches a rigid body between kinematic and simulated for several users at once, each known by
 * the pointer it passes, and raises OnKinematic only when the body's state really changes.
 */
#include "player/RigidbodyHelper.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace App::Player {

void RigidbodyHelper::Init() {
    if (initialized) return;
    initialized = true;
    _rigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(*this);
    animator = CustomKestruneExtensions::GetComponentSafe<Engine::Animator>(*this);
}

void RigidbodyHelper::SetKinematic(bool kinematic, const void* setBy) {
    Init();
    if (!_rigidbody) return;
    if (kinematic) {
        // Recorded even when the body is already kinematic: if A and B both ask, A's release must
        // still leave it held by B.
        kinematicSetters.insert(setBy);
        if (_rigidbody->IsKinematic()) return;
        _rigidbody->SetIsKinematic(true);
        if (animator) animator->SetApplyRootMotion(false);
        OnKinematic.Raise(true);
        return;
    }
    kinematicSetters.erase(setBy);
    if (!_rigidbody->IsKinematic() || !kinematicSetters.empty()) return;
    _rigidbody->SetIsKinematic(false);
    OnKinematic.Raise(false);
}

}  // namespace App::Player

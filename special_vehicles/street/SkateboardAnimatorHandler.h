/*
 * Declares the component that drives the deck's animator: parameters are written through its
 * methods, and animation states are read through the objects it hands out.
 */
#pragma once

#include "foundation/animation/AnimatorState.h"
#include "foundation/animation/AutoBlend.h"
#include "platform/core/Component.h"

namespace Engine {
class Animator;
}

namespace App::SpecialVehicles {

// The face of the skateboard's own animator (the deck under the rider, apart from the rider's animator).
class SkateboardAnimatorHandler : public Engine::Behaviour {
public:
    SkateboardAnimatorHandler();

    Engine::Animator* Animator() const { return animator.Get(); }
    // Handed out by mutable reference, so the caller drives the blend directly, unlike the states,
    // which are read-only.
    AutoBlend& Direction() { return direction; }
    const AnimatorState& GroundedState() const { return groundedState; }
    const AnimatorState& GetOnState() const { return getOnState; }
    const AnimatorState& JumpState() const { return jumpState; }
    const AnimatorState& FallState() const { return fallState; }
    const AnimatorState& LandState() const { return landState; }

    bool InAir() const;
    void SetInAir(bool inAir);
    // The rider starts riding.
    void TriggerStart();
    void TriggerPush();

    void OnCreate() override;

private:
    // The hashes are constant and set in the constructor, so they are valid before OnCreate has
    // found the animator.
    const int inAirHash;
    const int startHash;
    const int pushHash;
    Engine::Ref<Engine::Animator> animator;
    // The blend and the states are default-made at first and get their animator in OnCreate; use
    // them only after that.
    AutoBlend direction;
    AnimatorState groundedState;
    AnimatorState getOnState;
    AnimatorState jumpState;
    AnimatorState fallState;
    AnimatorState landState;
};

}  // namespace App::SpecialVehicles

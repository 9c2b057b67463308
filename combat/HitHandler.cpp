/*
 * Plays a character's reactions to melee hits and decides when a hit knocks it down instead.
 * HandleHit only judges a hit and queues the resolved reaction; the next Update starts it,
 * advances it on later frames and ends it in the grounded state or a ragdoll. RunCustomMovement
 * skips the queue. As the movement handler changes animations, a callback switches the body's
 * kinematic state, and during kinematic ones LateUpdate copies the pose of the simulated victim.
 */
#include "combat/HitHandler.h"

#include "combat/fight/AnimationSimulator.h"
#include "combat/fight/FightMovementHandler.h"
#include "combat/fight/HitResolver.h"
#include "combat/magic/MagicShield.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterControl.h"
#include "player/ClimbController.h"
#include "player/GlideController.h"
#include "player/RagdollHelper.h"
#include "player/RigidbodyHelper.h"
#include "player/RopeController.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/flight/FlyController.h"

namespace App {

using Extensions = CustomKestruneExtensions;

HitHandler::HitHandler() = default;
// Passes on only the base, so a copy shares no movement handler or subscription with its source;
// OnCreate builds its own, with a callback bound to the new object.
HitHandler::HitHandler(const HitHandler& other) : Behaviour(other) {}
HitHandler::~HitHandler() = default;

void HitHandler::OnCreate() {
    animator = Extensions::GetComponentSafe<Engine::Animator>(*this);
    _rigidbody = Extensions::GetComponentSafe<Engine::Rigidbody>(*this);
    rigidbodyHelper = Extensions::GetComponentSafe<Player::RigidbodyHelper>(*this);
    animatorHandler = Extensions::GetComponentSafe<Player::Definition::PlayerAnimatorHandler>(*this);
    health = Extensions::GetComponentSafe<Health>(*this);
    ragdollHelper = Extensions::GetComponentSafe<Player::RagdollHelper>(*this);
    characterControl = Extensions::GetComponentSafe<Player::CharacterControl>(*this);
    glideController = GetComponent<Player::GlideController>();
    climbController = GetComponent<Player::ClimbController>();
    ropeController = GetComponent<Player::RopeController>();
    flyController = GetComponent<Player::FlyController>();
    magicShield = GetComponent<Combat::MagicShield>();
    movementHandler = std::make_unique<Combat::FightMovementHandler>(animator.Get(), health.Get());
    animationChangeHandle = movementHandler->OnAnimationChange.Add(
        [this](Combat::AnimationDefinition* previous, Combat::AnimationDefinition* next) { OnAnimationChange(previous, next); });
    hitResolver = ServiceLocator::Get<Combat::HitResolver>();
    animationSimulator = ServiceLocator::Get<Combat::AnimationSimulator>(false);
}

void HitHandler::OnDestroy() {
    // The callback captures this, so it must not outlive the component.
    if (movementHandler) movementHandler->OnAnimationChange.Remove(animationChangeHandle);
}

// Returns true when the hit was taken, as a knockdown, a broken rope or a queued reaction, and
// false when it was ignored. The order matters: the shield is asked last, so it does not prevent a
// knockdown in the air or on a rope.
bool HitHandler::HandleHit(const Combat::FightHitDefinition& hit, const Engine::Transform& agressor) {
    if (!movementHandler || !ragdollHelper) return false;
    if (WillRagdoll() || ragdollHelper->Ragdolled()) return false;
    // Off the ground a hit knocks the character down instead of playing a reaction.
    const bool gliding = glideController && glideController->Running();
    const bool climbing = climbController && climbController->Running();
    const bool flying = flyController && flyController->Running();
    if (gliding || climbing || flying) {
        ragdollHelper->SetRagdolled(true);
        return true;
    }
    // A rope pulling something is only broken off; a self-pull knocks the character down.
    if (ropeController && ropeController->Running()) {
        if (animatorHandler && animatorHandler->PullRope())
            ropeController->Stop();
        else
            ragdollHelper->SetRagdolled(true);
        return true;
    }
    // A power that holds the character still also holds off the reactions.
    if (magicShield && magicShield->IsInjuryBlockRequest()) return false;
    if (hitResolver) hitMovementDefinition = hitResolver->ResolveHit(hit, agressor, Transform());
    // From here Running reports true, although the move itself starts in Update. Another hit
    // accepted before then replaces this one.
    handleHit = true;
    if (hit.power == Combat::FightHitPower::Stagger) {
        // The push follows the aggressor's facing, not the line between the two characters: a yaw
        // of 30 with an offset of 15 pushes along 45 degrees.
        glm::vec3 euler = agressor.EulerAngles();
        euler.y += hit.yAngleOffset;
        ragdollDirection = Engine::Mathf::Euler(euler) * glm::vec3(0.0f, 0.0f, 1.0f);
        if (characterControl) characterControl->SetExtraVelocity(ragdollDirection * RagdollSpeed);
    } else if (characterControl) {
        // Takes off the push that an earlier stagger may have left.
        characterControl->SetExtraVelocity(glm::vec3(0.0f));
    }
    return true;
}

void HitHandler::RunCustomMovement(std::string_view tid) {
    if (!movementHandler || !hitResolver) return;
    // Drops a queued hit, which would otherwise replace the custom move at the next Update. With a
    // tid that resolves to nothing, the move already running goes on.
    handleHit = false;
    hitMovementDefinition = nullptr;
    if (auto* reaction = hitResolver->ResolveCustomMovementDefinition(tid)) movementHandler->Run(*reaction);
}

// The stagger push belongs to the reaction: it ends with it.
void HitHandler::EndReaction() {
    movementHandler->Clear();
    if (characterControl) characterControl->SetExtraVelocity(glm::vec3(0.0f));
}

void HitHandler::Interrupt() {
    if (!Running()) return;
    EndReaction();
    if (animatorHandler) animatorHandler->GroundedState().RunCrossFixed(GroundedCrossFade);
}

void HitHandler::Clear() {
    if (movementHandler) movementHandler->Clear();
    handleHit = false;
    hitMovementDefinition = nullptr;
    if (characterControl) characterControl->SetExtraVelocity(glm::vec3(0.0f));
}

bool HitHandler::Running() const { return handleHit || (movementHandler && movementHandler->Definition()); }

bool HitHandler::RunningKinematic() const {
    return movementHandler && movementHandler->AnimationDefinition() && movementHandler->AnimationDefinition()->kinematic;
}

bool HitHandler::MustExit() const {
    // A queued hit holds off the exit, because Update will start the new reaction instead of
    // returning to the grounded state.
    return !handleHit && movementHandler && movementHandler->Definition() && movementHandler->MustExit();
}

// Looks at the running reaction and also at the queued one, so HandleHit refuses further hits as
// soon as a fall is settled, even before the move that causes it has started.
bool HitHandler::WillRagdoll() const {
    if (!movementHandler) return false;
    if (movementHandler->Definition() && movementHandler->WillRagdollize()) return true;
    return handleHit && hitMovementDefinition && movementHandler->WillRagdollize(hitMovementDefinition);
}

// Needs a running definition, which Update has checked before calling.
void HitHandler::Ragdollize() {
    const Combat::FightMovementDefinition& reaction = *movementHandler->Definition();
    glm::vec3 velocity;
    if (reaction.useCustomRagdollSpeed) {
        // The custom speed is in the character's own space: (0, 0, 3) on a character turned by 180
        // degrees becomes (0, 0, -3) in the world.
        velocity = Transform().Rotation() * reaction.ragdollSpeed;
    } else {
        // A frame of no time has no root-motion speed to pass on.
        const float frameTime = Engine::Time::DeltaTime();
        const glm::vec3 rootMotion = frameTime > 0.0f && animator ? animator->DeltaPosition() / frameTime : glm::vec3(0.0f);
        // Keeps the animation's motion going into the fall: 0.05 units in a frame of 0.02 s is 2.5
        // units per second, with the stagger push added.
        velocity = rootMotion + ragdollDirection * RagdollSpeed;
    }
    ragdollHelper->SetRagdolled(true);
    ragdollHelper->SetRagdollVelocity(velocity);
    EndReaction();
}

void HitHandler::Update() {
    if (!movementHandler || !ragdollHelper) return;
    if (ragdollHelper->VeryRagdolled()) {
        // Once this far into a ragdoll, both the running and the queued reaction are dropped, with
        // no cross-fade to the grounded state.
        Clear();
        return;
    }
    const bool reactionRuns = movementHandler->Definition() != nullptr;
    if (reactionRuns) movementHandler->UpdateStates();
    // The queued reaction takes over from the running one, and the return leaves its first
    // UpdateStates and its exit and ragdoll tests to the next frame. If nothing was resolved, the
    // hit is used up and the running move continues.
    if (handleHit) {
        handleHit = false;
        if (hitMovementDefinition) movementHandler->Run(*hitMovementDefinition);
        hitMovementDefinition = nullptr;
        return;
    }
    if (!movementHandler->Definition()) return;
    // Tested before the ragdoll, so a reaction that is due for both ends on its feet.
    if (movementHandler->MustExit()) {
        EndReaction();
        if (animatorHandler) animatorHandler->GroundedState().RunCrossFixed(GroundedCrossFade);
        return;
    }
    if (movementHandler->MustRagdollize()) Ragdollize();
}

void HitHandler::OnAnimationChange(Combat::AnimationDefinition* previous, Combat::AnimationDefinition* next) {
    // The old simulation stops before a new one starts below, so going from one kinematic
    // animation straight to another restarts it with the new hash.
    if (previous && previous->kinematic && animationSimulator) animationSimulator->StopVictimSimulation();
    if (!rigidbodyHelper) return;
    if (!next) {
        rigidbodyHelper->SetKinematic(false, this);
        return;
    }
    rigidbodyHelper->SetKinematic(next->kinematic, this);
    if (next->kinematic && animationSimulator) animationSimulator->RunVictimSimulation(next->Hash());
}

void HitHandler::LateUpdate() {
    // Without a simulator or its victim animator, the character keeps its own position even in a
    // kinematic animation.
    if (!RunningKinematic() || !animationSimulator || !animationSimulator->victimAnimator) return;
    const Engine::Transform& simulated = animationSimulator->victimAnimator->Transform();
    Transform().SetPositionAndRotation(simulated.Position(), simulated.Rotation());
}

}  // namespace App

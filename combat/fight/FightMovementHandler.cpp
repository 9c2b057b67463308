/*
 * Starts a move with a cross-fade, then compares the animator's state hashes with the move's own
 * states to follow which one is playing and for how long. UpdateStates has to run after Run for
 * the times to be real, and MustExit and MustRagdollize judge by the times it last stored. Moves
 * are held by raw pointer, and the last one stays referenced even after Clear, so they must
 * outlive their use here.
 */
#include "combat/fight/FightMovementHandler.h"

#include "foundation/health/Health.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace App::Combat {

namespace {
// Fills the remaining time between Run and the first real reading, so that the move does not look
// finished.
constexpr float NotYetKnown = 999.0f;
}

FightMovementHandler::FightMovementHandler(Engine::Animator* animator, Health* health)
    : animator(animator), health(health) {}

bool FightMovementHandler::Run(FightMovementDefinition& move) {
    if (move.animations.empty()) {
        Engine::Debug::LogError("Fight movement '{0}' has no animations and cannot run.", move.tid);
        return false;
    }
    FightMovementDefinition* oldMove = definition;
    Combat::AnimationDefinition* oldAnimation = animation;
    // Lets UpdateStates skip the frame in which the move began; an animator still reporting the
    // old state would otherwise end the move at once.
    runTime = Engine::Time::GameTime();
    definition = lastDefinition = &move;
    animation = &move.animations.front();
    const float duration =
        animation->useCustomTransition ? animation->customTransitionDuration : DefaultTransitionDuration;
    if (animator) animator->CrossFade(animation->Hash(), duration, 0);
    exceedAnimationTime = 0.0f;
    remainingAnimationTime = NotYetKnown;
    isInTransition = true;
    // Raised after the fields above are set, so a listener that reads this handler already sees
    // the new move and its first animation.
    OnMovementChange.Raise(oldMove, definition);
    OnAnimationChange.Raise(oldAnimation, animation);
    return true;
}

bool FightMovementHandler::Repoint(int stateHash) {
    if (stateHash == 0) return false;
    for (auto& candidate : definition->animations) {
        // The tracked animation is skipped, so false can also mean that the hash belongs to the
        // state already being followed.
        if (&candidate == animation || candidate.Hash() != stateHash) continue;
        Combat::AnimationDefinition* old = animation;
        animation = &candidate;
        OnAnimationChange.Raise(old, animation);
        return true;
    }
    return false;
}

void FightMovementHandler::UpdateStates() {
    if (!definition || !animator || Engine::Time::GameTime() == runTime) return;
    const Engine::AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(0);
    const Engine::AnimatorStateInfo next =
        animator->IsInTransition(0) ? animator->GetNextAnimatorStateInfo(0) : Engine::AnimatorStateInfo{};

    Engine::AnimatorStateInfo tracked = current;
    // During a blend the incoming state takes precedence, so the times below are those of the
    // state being entered.
    if (animation->Hash() == next.fullPathHash && next.fullPathHash != 0) {
        tracked = next;
    } else {
        const int before = animation->Hash();
        if (Repoint(next.fullPathHash)) {
            // The comparison with the current state comes first because Repoint also returns false
            // for the tracked state; without it, a move playing steadily would be cleared.
            tracked = next;
        } else if (before != current.fullPathHash && !Repoint(current.fullPathHash)) {
            Clear();  // the move has left the fight state machine
            return;
        }
    }
    exceedAnimationTime = tracked.length * tracked.normalizedTime;
    // A state 2 seconds long at normalized time 0.75 has played 1.5 seconds and has 0.5 left. Past
    // 1 the remainder turns negative.
    remainingAnimationTime = tracked.length * (1.0f - tracked.normalizedTime);
    isInTransition = animator->IsInTransition(0);
}

void FightMovementHandler::Clear() {
    exceedAnimationTime = 0.0f;
    remainingAnimationTime = 0.0f;
    isInTransition = false;
    FightMovementDefinition* oldMove = std::exchange(definition, nullptr);
    Combat::AnimationDefinition* oldAnimation = std::exchange(animation, nullptr);
    if (oldMove) OnMovementChange.Raise(oldMove, nullptr);
    if (oldAnimation) OnAnimationChange.Raise(oldAnimation, nullptr);
}

bool FightMovementHandler::MustExit() const {
    return !isInTransition && animation && remainingAnimationTime <= animation->maxRemainExitTime;
}

bool FightMovementHandler::MustRagdollize() const {
    return definition && WillRagdollize(definition) && exceedAnimationTime >= definition->ragdollTime;
}

bool FightMovementHandler::WillRagdollize(const FightMovementDefinition* move) const {
    if (!move) move = definition;
    if (move && move->alwaysRagdollize) return true;
    return health && health->Dead();
}

}  // namespace App::Combat

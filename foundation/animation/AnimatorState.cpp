/*
 * Compares the hash of a state's full path with what the animator reports for one layer, and hands
 * the same hash back to start the state. Without an animator the queries answer false and the
 * start calls do nothing.
 */
#include "foundation/animation/AnimatorState.h"

#include "platform/animation/Animator.h"

namespace App {

AnimatorState::AnimatorState(std::string_view fullPathName, Engine::Animator* animator, int layerIndex)
    : hash(Engine::Animator::StringToHash(fullPathName)), animator(animator), layerIndex(layerIndex) {}

bool AnimatorState::Running() const {
    return animator && animator->GetCurrentAnimatorStateInfo(layerIndex).fullPathHash == hash;
}

bool AnimatorState::RunningNext() const {
    // Outside a transition there is no next state to compare, so that is asked first.
    return animator && animator->IsInTransition(layerIndex) &&
           animator->GetNextAnimatorStateInfo(layerIndex).fullPathHash == hash;
}

void AnimatorState::RunPrompt() const {
    if (animator) animator->Play(hash, layerIndex);
}

void AnimatorState::RunCross(float transitionDuration) const {
    if (animator) animator->CrossFade(hash, transitionDuration, layerIndex);
}

void AnimatorState::RunCrossFixed(float transitionDuration) const {
    if (animator) animator->CrossFadeInFixedTime(hash, transitionDuration, layerIndex);
}

}  // namespace App

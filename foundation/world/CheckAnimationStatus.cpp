/*
 * Mirrors entering and leaving a state into the animator's "PlayingAnim" parameter. The flag lives
 * on the animator, so the behaviour keeps no state of its own.
 */
#include "foundation/world/CheckAnimationStatus.h"

#include "platform/animation/Animator.h"
#include "platform/animation/StateBehaviourRegistry.h"

namespace App {

void CheckAnimationStatus::Register() { Engine::StateBehaviourRegistry::Register<CheckAnimationStatus>(TypeName); }

void CheckAnimationStatus::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    animator.SetBool("PlayingAnim", true);
}

void CheckAnimationStatus::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    animator.SetBool("PlayingAnim", false);
}

}  // namespace App

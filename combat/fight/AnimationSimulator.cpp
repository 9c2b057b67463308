/*
 * Plays animation states on two bodies and hides each one shortly after it stops, using one
 * counter per body. Stop arms the counter, Update lowers it, and Run sets it back to zero, so that
 * a pending switch-off cannot hide a body that has just been started again.
 */
#include "combat/fight/AnimationSimulator.h"

#include "platform/animation/Animator.h"

namespace App::Combat {

void AnimationSimulator::OnCreate() {
    tposeHash = Engine::Animator::StringToHash("Base Layer.tpose");
    Stop(animator.Get(), stopAnimatorHelper);
    Stop(victimAnimator.Get(), stopVictimAnimatorHelper);
}

void AnimationSimulator::Update() {
    CountDown(animator.Get(), stopAnimatorHelper);
    CountDown(victimAnimator.Get(), stopVictimAnimatorHelper);
}

void AnimationSimulator::Run(Engine::Animator* body, int& counter, int stateHash) {
    if (!body) return;
    counter = 0;
    body->GameObject().SetActive(true);
    body->Play(stateHash, 0, 0.0);
}

void AnimationSimulator::Stop(Engine::Animator* body, int& counter) {
    if (!body) return;
    if (body->GameObject().ActiveInHierarchy()) body->Play(tposeHash, 0, 0.0);
    counter = SwitchOffFrames;
}

void AnimationSimulator::CountDown(Engine::Animator* body, int& counter) {
    if (counter <= 0) return;
    // Armed with 2, the counter reaches 1 at the first Update and 0 at the second, which hides the
    // body.
    if (--counter == 0 && body) body->GameObject().SetActive(false);
}

SimulatedCharacter::SimulatedCharacter() {
    Methods().Add("OnSwing", &SimulatedCharacter::OnSwing);
    Methods().Add("OnStrike", &SimulatedCharacter::OnStrike);
}

}  // namespace App::Combat

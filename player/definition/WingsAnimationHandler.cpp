/*
 * Passes flight, glide and vehicle values on to the wings model's animator, using parameter hashes
 * computed once at start-up. The class keeps no copy of these values: Update reads back the same
 * FlyX, FlyY and FlyZ parameters that the setters wrote, and picks the playback speed from them.
 * The check for a missing animator sits in the small Get and Set helpers and in the RandomState
 * pair, so the named properties need none.
 */
#include "player/definition/WingsAnimationHandler.h"

#include "platform/animation/Animator.h"
#include "platform/core/Random.h"

namespace App::Player::Definition {

namespace {
// The strings have to match the parameter names in the wings controller.
const int flyXHash = Engine::Animator::StringToHash("FlyX");
const int flyZHash = Engine::Animator::StringToHash("FlyZ");
const int flyYHash = Engine::Animator::StringToHash("FlyY");
const int flyUpDownHash = Engine::Animator::StringToHash("FlyUpDown");
const int useCarHash = Engine::Animator::StringToHash("UseCar");
const int glideHash = Engine::Animator::StringToHash("Glide");
const int glideYHash = Engine::Animator::StringToHash("GlideY");
const int flyHash = Engine::Animator::StringToHash("Fly");
const int onGroundHash = Engine::Animator::StringToHash("OnGround");
const int randomStateHash = Engine::Animator::StringToHash("RandomState");
const int fwdGlideHash = Engine::Animator::StringToHash("FwdGlide");
}  // namespace

// Starts the first wait, so the first random draw comes after RandomTimeDelay and not on the first
// frame.
void WingsAnimationHandler::OnCreate() { RandomTimer.Run(RandomTimeDelay); }

void WingsAnimationHandler::Update() {
    if (RandomTimer.Done()) {
        // The upper bound is exclusive, so the draw is 0 or 1, one number for each idle variation.
        // The same number can come up twice running, and then the idle does not change.
        SetRandomState(Engine::Random::Range(0, 2));
        RandomTimer.Run(RandomTimeDelay);
    }
    // Placed after the timer, which keeps running without an animator; a number drawn then is
    // simply dropped.
    if (!wingsAnimator) return;
    // Compares with exactly 0, so even an axis at 0.01 counts as moving and gives 1.5, while three
    // zeros give 1.0.
    const bool moving = FlyX() != 0.0f || FlyY() != 0.0f || FlyZ() != 0.0f;
    const float speed = moving ? OtherTimeScale : IdleTimeScale;
    // Writes only on a change. A speed set elsewhere is replaced on the next Update.
    if (wingsAnimator->Speed() != speed) wingsAnimator->SetSpeed(speed);
}

float WingsAnimationHandler::GetFloat(int hash) const { return wingsAnimator ? wingsAnimator->GetFloat(hash) : 0.0f; }
void WingsAnimationHandler::SetFloat(int hash, float value) {
    if (wingsAnimator) wingsAnimator->SetFloat(hash, value);
}
bool WingsAnimationHandler::GetBool(int hash) const { return wingsAnimator && wingsAnimator->GetBool(hash); }
void WingsAnimationHandler::SetBool(int hash, bool value) {
    if (wingsAnimator) wingsAnimator->SetBool(hash, value);
}

float WingsAnimationHandler::FlyX() const { return GetFloat(flyXHash); }
void WingsAnimationHandler::SetFlyX(float value) { SetFloat(flyXHash, value); }
float WingsAnimationHandler::FlyZ() const { return GetFloat(flyZHash); }
void WingsAnimationHandler::SetFlyZ(float value) { SetFloat(flyZHash, value); }
float WingsAnimationHandler::FlyY() const { return GetFloat(flyYHash); }
void WingsAnimationHandler::SetFlyY(float value) {
    SetFloat(flyYHash, value);
    // Carries whether there is vertical movement, not its direction: -0.4 and 0.4 both give 1, and
    // 0 gives 0.
    SetFloat(flyUpDownHash, value != 0.0f ? 1.0f : 0.0f);
}
bool WingsAnimationHandler::UseCar() const { return GetBool(useCarHash); }
void WingsAnimationHandler::SetUseCar(bool value) { SetBool(useCarHash, value); }
bool WingsAnimationHandler::Glide() const { return GetBool(glideHash); }
void WingsAnimationHandler::SetGlide(bool value) { SetBool(glideHash, value); }
float WingsAnimationHandler::GlideY() const { return GetFloat(glideYHash); }
void WingsAnimationHandler::SetGlideY(float value) { SetFloat(glideYHash, value); }
bool WingsAnimationHandler::Fly() const { return GetBool(flyHash); }
void WingsAnimationHandler::SetFly(bool value) { SetBool(flyHash, value); }
bool WingsAnimationHandler::OnGround() const { return GetBool(onGroundHash); }
void WingsAnimationHandler::SetOnGround(bool value) { SetBool(onGroundHash, value); }
// Without an animator this gives 0, which is also a real variation, so the result cannot show that
// the animator is missing.
int WingsAnimationHandler::RandomState() const { return wingsAnimator ? wingsAnimator->GetInteger(randomStateHash) : 0; }
void WingsAnimationHandler::SetRandomState(int value) {
    if (wingsAnimator) wingsAnimator->SetInteger(randomStateHash, value);
}
bool WingsAnimationHandler::FwdGlide() const { return GetBool(fwdGlideHash); }
void WingsAnimationHandler::SetFwdGlide(bool value) { SetBool(fwdGlideHash, value); }

}  // namespace App::Player::Definition

#include "player/definition/WingsAnimationHandler.h"

#include "platform/animation/Animator.h"

namespace App::Player::Definition {

namespace {
const int flyXHash = Engine::Animator::StringToHash("FlyX");
const int flyZHash = Engine::Animator::StringToHash("FlyZ");
const int flyYHash = Engine::Animator::StringToHash("FlyY");
const int flyUpDownHash = Engine::Animator::StringToHash("FlyUpDown");
const int useCarHash = Engine::Animator::StringToHash("UseCar");
const int glideHash = Engine::Animator::StringToHash("Glide");
const int glideYHash = Engine::Animator::StringToHash("GlideY");
const int flyHash = Engine::Animator::StringToHash("Fly");
const int onGroundHash = Engine::Animator::StringToHash("OnGround");
}  // namespace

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

}  // namespace App::Player::Definition

/*
 * Passes riding state to the deck's animator and prepares the state objects through which others
 * query it. Parameter names are hashed once in the constructor, while everything that needs the
 * animator itself is built in OnCreate. Without an animator the setters do nothing and InAir
 * answers false.
 */
#include "special_vehicles/street/SkateboardAnimatorHandler.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace App::SpecialVehicles {

namespace {
// Units of the "Direction" parameter per second.
constexpr float DirectionBlendSpeed = 2.0f;
}  // namespace

SkateboardAnimatorHandler::SkateboardAnimatorHandler()
    : inAirHash(Engine::Animator::StringToHash("InAir")),
      startHash(Engine::Animator::StringToHash("Start")),
      pushHash(Engine::Animator::StringToHash("Push")) {}

void SkateboardAnimatorHandler::OnCreate() {
    // This must come first: the blend and all the states below are built with this pointer.
    animator = GameObject().GetComponentInChildren<Engine::Animator>();
    Engine::Animator* deck = animator.Get();
    direction = AutoBlend(Engine::Animator::StringToHash("Direction"), DirectionBlendSpeed, deck);
    groundedState = AnimatorState("Base Layer.Grounded", deck, 0);
    getOnState = AnimatorState("Base Layer.GetOn", deck, 0);
    // Each state is named by its full path, layer first, so renaming a layer or state in the
    // animator asset means changing these strings too.
    jumpState = AnimatorState("Base Layer.Jump", deck, 0);
    fallState = AnimatorState("Base Layer.Fall", deck, 0);
    landState = AnimatorState("Base Layer.Land", deck, 0);
}

bool SkateboardAnimatorHandler::InAir() const { return animator && animator->GetBool(inAirHash); }

void SkateboardAnimatorHandler::SetInAir(bool inAir) {
    if (animator) animator->SetBool(inAirHash, inAir);
}

void SkateboardAnimatorHandler::TriggerStart() {
    if (animator) animator->SetTrigger(startHash);
}

void SkateboardAnimatorHandler::TriggerPush() {
    if (animator) animator->SetTrigger(pushHash);
}

}  // namespace App::SpecialVehicles

#include "game/templates/HumanoidTemplate.h"

#include "foundation/EnergyScript.h"
#include "foundation/Health.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Avatar.h"
#include "platform/animation/HumanoidSkeleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterControl.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::Content {

namespace {
constexpr float BodyMass = 70.0f;
constexpr float BodyHeight = 1.8f;
constexpr float BodyRadius = 0.3f;

void BuildHumanoid(Engine::GameObject& root) {
    auto avatar = Engine::Avatar::Load("Animation/HumanoidAvatar");
    if (avatar) Engine::HumanoidSkeleton::Build(root, *avatar);

    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(BodyMass);
    auto* capsule = root.AddComponent<Engine::CapsuleCollider>();
    capsule->SetHeight(BodyHeight);
    capsule->SetRadius(BodyRadius);
    capsule->SetCenter({0.0f, BodyHeight / 2.0f, 0.0f});

    auto* animator = root.AddComponent<Engine::Animator>();
    animator->SetController(Engine::AnimatorController::Load("Animation/Humanoid"));
    animator->SetAvatar(avatar);
    animator->SetApplyRootMotion(true);

    root.AddComponent<Engine::AudioSource>();
    root.AddComponent<Player::Definition::PlayerAnimatorHandler>();
    root.AddComponent<EnergyScript>();
    root.AddComponent<Health>();
    root.AddComponent<Player::CharacterControl>();
}
}  // namespace

const Engine::Template& HumanoidTemplate() {
    static const Engine::Template humanoid("Humanoid", BuildHumanoid);
    return humanoid;
}

}  // namespace App::Content

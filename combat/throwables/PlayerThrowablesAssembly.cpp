/*
 * Builds the throwables part of a player: a holder object in the right hand, one model object
 * tagged with its gun type for the grenade and one for the molotov, and the throw controller on
 * the root.
 */
#include "combat/throwables/PlayerThrowablesAssembly.h"

#include <string>

#include "combat/throwables/GrenadeMesh.h"
#include "combat/throwables/GrenadeThrowController.h"
#include "foundation/classification/GunType.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace App::Combat {

void AssemblePlayerThrowables(Engine::GameObject& root) {
    const auto* animator = root.GetComponent<Engine::Animator>();
    Engine::Transform* hand = animator ? animator->GetBoneTransform(Engine::HumanBodyBones::RightHand) : nullptr;
    // Without an animator or a right hand bone the holder hangs on the root itself, so the models
    // exist either way.
    auto* holder = Engine::GameObject::Create("Throwables", hand ? hand : &root.Transform());
    for (GunType type : {GunType::Grenade, GunType::Molotov}) {
        auto* model = Engine::GameObject::Create(std::string(ToString(type)) + "InHand", &holder->Transform());
        model->AddComponent<GrenadeMesh>()->grenadeType = type;
    }
    root.AddComponent<GrenadeThrowController>();
}

}  // namespace App::Combat

/*
 * Hangs gun instances under a holder in the right hand and adds the components that use them. The
 * guns must be in place before ShotController is added, because its OnCreate collects the weapons
 * below the root once. AssemblePlayerGuns adds the player's inventory, scope and throwables on top
 * of what HoldGuns does for any shooter.
 */
#include "combat/shooting/PlayerGunsAssembly.h"

#include "combat/shooting/AimingController.h"
#include "combat/shooting/ShotController.h"
#include "combat/shooting/WeaponInventory.h"
#include "combat/throwables/PlayerThrowablesAssembly.h"
#include "foundation/catalogues/PrefabsContainer.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace App::Combat {

namespace {
constexpr const char* HolderName = "Weapons";
// The humanoid's gun pose turns the right hand so that its right axis points ahead of the character; the guns,
// whose barrels run along their forward, are turned onto that axis.
constexpr glm::vec3 HolderTurn{0.0f, 90.0f, 0.0f};

// Falls back to the root's transform when there is no animator or no right hand bone.
Engine::Transform& GunHand(Engine::GameObject& root) {
    const auto* animator = root.GetComponent<Engine::Animator>();
    Engine::Transform* hand = animator ? animator->GetBoneTransform(Engine::HumanBodyBones::RightHand) : nullptr;
    return hand ? *hand : root.Transform();
}
}  // namespace

void HoldGuns(Engine::GameObject& root, const std::vector<std::shared_ptr<Engine::Template>>& guns) {
    auto* holder = Engine::GameObject::Create(HolderName, &GunHand(root));
    // The turn sits on the holder, so each gun below it can keep a neutral local pose. It carries
    // a gun's forward (0, 0, 1) onto the hand's right axis (1, 0, 0).
    holder->Transform().SetLocalPositionAndRotation(glm::vec3(0.0f), Engine::Mathf::Euler(HolderTurn));
    for (const std::shared_ptr<Engine::Template>& prefab : guns) {
        if (!prefab) continue;
        Engine::GameObject* gun = Engine::Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                      &holder->Transform());
        // Sets the pose relative to the holder, whatever pose the instance was created with.
        if (gun) gun->Transform().SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    root.AddComponent<ShotController>();
}

void AssemblePlayerGuns(Engine::GameObject& root) {
    std::vector<std::shared_ptr<Engine::Template>> guns;
    // Without a catalogue the list stays empty; HoldGuns still creates the holder and the
    // ShotController.
    if (auto* catalogue = ServiceLocator::Get<PrefabsContainer>(false); catalogue && catalogue->gunPrefabs)
        for (const auto& [type, prefab] : catalogue->gunPrefabs->GetSortedWeaponLauncherPrefabs()) guns.push_back(prefab);
    HoldGuns(root, guns);
    root.AddComponent<WeaponInventory>();
    root.AddComponent<AimingController>();
    AssemblePlayerThrowables(root);
}

}  // namespace App::Combat

/*
 * Looks up a character's components once, in SetPlayer, and keeps them so that the getters need no
 * search. On a switch the root model first points its second model at the outgoing character, then
 * refills its own references, and raises the event last, when both models are complete.
 */
#include "player/PlayerModel.h"

#include "combat/AdvancedFightController.h"
#include "combat/shooting/ShotController.h"
#include "combat/throwables/GrenadeThrowController.h"
#include "combat/shooting/WeaponInventory.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/physics/Rigidbody.h"
#include "player/ClimbController.h"
#include "player/GlideController.h"
#include "player/RopeController.h"
#include "player/ItemsCollector.h"
#include "player/PlayerColorManager.h"
#include "player/PlayerMonitor.h"
#include "player/RagdollHelper.h"
#include "player/flight/FlyController.h"

namespace App::Player {

PlayerModel::PlayerModel(Engine::GameObject* player, bool isRoot) : isRoot(isRoot) {
    // The inner model is not a root, so it makes no further model and the construction ends here.
    if (isRoot) previousModel = std::make_unique<PlayerModel>(nullptr, false);
    if (player) SetPlayer(player);
}

void PlayerModel::SetPlayer(Engine::GameObject* player) {
    using Safe = CustomKestruneExtensions;
    // Kept now because playerObject is overwritten before the event needs the answer.
    const bool heldOne = static_cast<bool>(playerObject);
    // Must run before the overwrite below; it searches the outgoing object again, so that object
    // must still exist. Going from A to B to C leaves B here, as the one inner model is reused for
    // each switch.
    if (isRoot && heldOne) previousModel->SetPlayer(playerObject.Get());
    playerObject = player;
    if (player) {
        ragdollHelper = Safe::GetComponentSafe<Player::RagdollHelper>(*player);
        weaponInventory = Safe::GetComponentSafe<Combat::WeaponInventory>(*player);
        fightController = Safe::GetComponentSafe<AdvancedFightController>(*player);
        shotController = Safe::GetComponentSafe<Combat::ShotController>(*player);
        grenadeThrowController = Safe::GetComponentSafe<Combat::GrenadeThrowController>(*player);
        glideController = Safe::GetComponentSafe<Player::GlideController>(*player);
        rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(*player);
        transform = &player->Transform();
        itemsCollector = Safe::GetComponentSafe<Player::ItemsCollector>(*player);
        playerMonitor = Safe::GetComponentSafe<Player::PlayerMonitor>(*player);
        auto* animator = Safe::GetComponentSafe<Engine::Animator>(*player);
        // Without an animator there is no skeleton to ask, so the pelvis stays null.
        pelvisTransform = animator ? animator->GetBoneTransform(Engine::HumanBodyBones::Hips) : nullptr;
        health = player->GetComponent<App::Health>();
        ropeController = player->GetComponent<Player::RopeController>();
        climbController = player->GetComponent<Player::ClimbController>();
        flyController = player->GetComponent<Player::FlyController>();
        colorManager = player->GetComponent<Player::PlayerColorManager>();
    } else {
        // Every reference is cleared so that no getter still returns a part of the former
        // character.
        ragdollHelper = nullptr;
        weaponInventory = nullptr;
        fightController = nullptr;
        shotController = nullptr;
        grenadeThrowController = nullptr;
        glideController = nullptr;
        rigidbody = nullptr;
        transform = nullptr;
        itemsCollector = nullptr;
        playerMonitor = nullptr;
        pelvisTransform = nullptr;
        health = nullptr;
        ropeController = nullptr;
        climbController = nullptr;
        flyController = nullptr;
        colorManager = nullptr;
    }
    // Clearing the player raises the event too, with the character just dropped; setting one after
    // that passes null, although the inner model still describes the older character.
    if (isRoot) OnSwitch.Raise(heldOne ? previousModel.get() : nullptr);
}

}  // namespace App::Player

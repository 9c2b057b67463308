#pragma once

#include <memory>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Engine {
class Rigidbody;
}

namespace App {
class AdvancedFightController;
class Health;
}
namespace App::Combat {
class GrenadeThrowController;
class ShotController;
class WeaponInventory;
}  // namespace App::Combat

namespace App::Player {

class ClimbController;
class FlyController;
class GlideController;
class ItemsCollector;
class PlayerColorManager;
class PlayerMonitor;
class RagdollHelper;
class RopeController;

// Handle on the current player character. The service registry makes one root model per scene over the
// object tagged "Player"; switching the character re-points it, and the root model keeps a second model
// that describes the previous character, so that listeners can move their handlers over.
class PlayerModel {
public:
    PlayerModel(Engine::GameObject* player, bool isRoot);
    PlayerModel(const PlayerModel&) = delete;
    PlayerModel& operator=(const PlayerModel&) = delete;

    // Raised by the root model after it was re-pointed, with the previous model (null when the root model
    // held no character before).
    Engine::Event<PlayerModel*> OnSwitch;

    void SetPlayer(Engine::GameObject* player);

    Engine::GameObject* PlayerObject() const { return playerObject.Get(); }
    Engine::Transform* Transform() const { return transform.Get(); }
    Player::RagdollHelper* RagdollHelper() const { return ragdollHelper.Get(); }
    Combat::WeaponInventory* WeaponInventory() const { return weaponInventory.Get(); }
    AdvancedFightController* FightController() const { return fightController.Get(); }
    Combat::ShotController* ShotController() const { return shotController.Get(); }
    Combat::GrenadeThrowController* GrenadeThrowController() const { return grenadeThrowController.Get(); }
    Player::GlideController* GlideController() const { return glideController.Get(); }
    // Null on a character that cannot use the rope or climb.
    Player::RopeController* RopeController() const { return ropeController.Get(); }
    Player::ClimbController* ClimbController() const { return climbController.Get(); }
    // Null on a character that cannot fly.
    Player::FlyController* FlyController() const { return flyController.Get(); }
    Engine::Rigidbody* Rigidbody() const { return rigidbody.Get(); }
    Player::ItemsCollector* ItemsCollector() const { return itemsCollector.Get(); }
    Player::PlayerMonitor* PlayerMonitor() const { return playerMonitor.Get(); }
    // The hips bone of the humanoid: the follow camera anchors on it while the body is ragdolled.
    Engine::Transform* PelvisTransform() const { return pelvisTransform.Get(); }
    App::Health* Health() const { return health.Get(); }
    // Null on a character that comes in one colour only.
    Player::PlayerColorManager* ColorManager() const { return colorManager.Get(); }
    bool IsRoot() const { return isRoot; }

private:
    Engine::Ref<Engine::GameObject> playerObject;
    Engine::Ref<Player::RagdollHelper> ragdollHelper;
    Engine::Ref<Combat::WeaponInventory> weaponInventory;
    Engine::Ref<AdvancedFightController> fightController;
    Engine::Ref<Combat::ShotController> shotController;
    Engine::Ref<Combat::GrenadeThrowController> grenadeThrowController;
    Engine::Ref<Player::GlideController> glideController;
    Engine::Ref<Player::RopeController> ropeController;
    Engine::Ref<Player::ClimbController> climbController;
    Engine::Ref<Player::FlyController> flyController;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Engine::Transform> transform;
    Engine::Ref<Player::ItemsCollector> itemsCollector;
    Engine::Ref<Player::PlayerMonitor> playerMonitor;
    Engine::Ref<Engine::Transform> pelvisTransform;
    Engine::Ref<App::Health> health;
    Engine::Ref<Player::PlayerColorManager> colorManager;
    std::unique_ptr<PlayerModel> previousModel;  // root model only
    bool isRoot;
};

}  // namespace App::Player

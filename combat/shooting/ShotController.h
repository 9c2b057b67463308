#pragma once

#include <string>
#include <vector>

#include "combat/shooting/FightType.h"
#include "foundation/classification/GunType.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "player/ICharacterModule.h"
#include "player/definition/GunIKMapping.h"

namespace App::Player::Definition {
class PlayerAnimatorHandler;
}

namespace App::Combat {

class IWeapon;

// The gun module of a humanoid, the player's or an AI shooter's: it owns the character's guns (its IWeapon
// children), shows the current one, blends the torso gun layer in and out, keeps the hands on the gun and
// fires, turning the body toward the aim point first. The current gun outlives the module's on and off.
class ShotController : public Engine::Behaviour, public Player::ICharacterModule {
public:
    FightType defaultFightType = FightType::Unarmed;
    // The melee weapon shown while no gun is out (player only).
    Engine::Ref<Engine::GameObject> defaultWeapon;
    std::vector<std::string> targetTags{"Enemy"};
    float layerBlendDuration = 0.25f;
    // 0 is unarmed; written by the inventory and the AI.
    GunType gunType = GunType::Unknown;
    bool aimOnVirtualTarget = true;
    const Player::Definition::GunIKMappingsScriptableObject* ikMappings = nullptr;
    Engine::Ref<Engine::Transform> rightHandIkTarget;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;
    void OnDestroy() override;

    // ICharacterModule
    void Run() override;
    bool Running() const override { return running; }
    void Stop() override;

    // One frame of the trigger.
    void Control(bool attackPressed, bool attackDownPressed);
    // Where the guns aim: the player's crosshair target, or the point an AI shooter's module keeps on its
    // target.
    void SetVirtualTarget(Engine::Transform* target) { virtualTarget = target; }

    bool HasGuns() const { return !weapons.empty(); }
    IWeapon* GetWeapon(GunType type) const;
    IWeapon* GetWeapon() const { return GetWeapon(gunType); }
    std::vector<IWeapon*> GetAllWeapons() const;
    // The gun type of each weapon child, in child order.
    const std::vector<GunType>& GunTypes() const { return gunTypes; }
    bool Debugging() const { return debugging; }
    void SetDebugging(bool value) { debugging = value; }

    void ShowDefaultWeapon();
    void HideDefaultWeapon();
    void OnShot() {}

private:
    bool ShowsDefaultWeapon() const { return isPlayer && defaultFightType != FightType::Unarmed; }
    void ApplyHandMapping();
    void Shot();
    void Reload();
    void RestartLayerBlend();

    std::vector<Engine::Ref<IWeapon>> weapons;
    std::vector<GunType> gunTypes;
    bool debugging = false;
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Engine::Transform> virtualTarget;
    DurationTimer layerBlendTimer;
    Player::Definition::GunIKMapping gunIKMapping;
    bool isPlayer = false;
    bool running = false;
};

}  // namespace App::Combat

#pragma once

#include <memory>

#include "combat/abilities/Ability.h"
#include "foundation/health/IDamageBlocker.h"
#include "platform/core/Component.h"

namespace Engine {
class Template;
}

namespace App {
class EnergyScript;
namespace Player::Definition {
class PlayerAnimatorHandler;
}
}  // namespace App

namespace App::Combat {

// The player's three magic abilities: the lightning storm (the attack, started by the fight controller when an
// enemy is near), the shield (the defense, switched on and off by the MagicShield button; it swallows every
// hit while it runs) and the shock wave released from the hammer head. It keeps them paid: a running ability
// drains its EnergyDrain per second, and both the storm and the shield stop when the energy runs low.
class MagicShield : public Engine::Behaviour, public IDamageBlocker {
public:
    static constexpr float StopEnergy = 0.05f;

    std::shared_ptr<Engine::Template> attackAbilityPrefab;
    std::shared_ptr<Engine::Template> defenseAbilityPrefab;
    std::shared_ptr<Engine::Template> shockWaveAbilityPrefab;
    Engine::Ref<Engine::Transform> hammerHead;

    MagicShield();

    void OnCreate() override;
    void Update() override;

    bool ShieldActivated() const;
    bool DefenseRunning() const { return ShieldActivated(); }
    // The storm holds the character still.
    bool IsMovementBlocked() const;
    // The running ability holds the character still: hit reactions are refused.
    bool IsInjuryBlockRequest() const;
    bool IsDamageBlocked(float damage) override;

    // False when the storm runs, the energy is too low, or no enemy is within its radius.
    bool ActivateLightningStorm();
    void ActivateShockWave();
    // Animation event: the storm's strike.
    void OnStormAnimationReady();

    Abilities::Ability* AttackAbility() const;
    Abilities::Ability* DefenseAbility() const;
    Abilities::Ability* ShockWaveAbility() const;

private:
    Abilities::Ability* RunningAbility() const;
    float Energy() const;

    Engine::Ref<Abilities::Ability> attackAbility;
    Engine::Ref<Abilities::Ability> defenseAbility;
    Engine::Ref<Abilities::Ability> shockWaveAbility;
    Engine::Ref<EnergyScript> energy;
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Engine::GameObject> player;
    int enemyLayerMask = 0;
};

}  // namespace App::Combat

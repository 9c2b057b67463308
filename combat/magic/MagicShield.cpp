/*
 * Builds the storm, shield and shock wave from their templates as children of the player and runs
 * them against the player's energy pool. Each Update reports the running ability to the animator,
 * ends storm and shield when energy is low, handles the shield button and then charges the drain.
 * The storm takes two steps: ActivateLightningStorm starts it, and the animation event later
 * releases its effect. The shock wave is only started here; Update neither charges nor stops it.
 */
#include "combat/magic/MagicShield.h"

#include "combat/abilities/LightningStormAbility.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/EnergyScript.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/input/InputUtils.h"
#include "foundation/physics/PhysicsUtils.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::Combat {

namespace {
// A missing template quietly gives null, while a template that yields no Ability is logged. The
// ability is initialized with its owner before a caller gets it.
Abilities::Ability* MakeAbility(const std::shared_ptr<Engine::Template>& prefab, Engine::GameObject& owner) {
    if (!prefab) return nullptr;
    Engine::GameObject* instance = Engine::Instantiate(*prefab, owner.Transform().Position(),
                                                       owner.Transform().Rotation(), &owner.Transform());
    auto* ability = instance ? instance->GetComponent<Abilities::Ability>() : nullptr;
    if (!ability) {
        Engine::Debug::LogError("Ability template '{0}' makes no Ability.", prefab->Name());
        return nullptr;
    }
    ability->Initialize(owner);
    return ability;
}
}  // namespace

MagicShield::MagicShield() { Methods().Add("OnStormAnimationReady", &MagicShield::OnStormAnimationReady); }

// The pool is the player's own: any other character's pool found first by the registry would pay for it.
void MagicShield::OnCreate() {
    // Without a player all references stay null; the other methods check for that.
    player = ServiceLocator::GetGameObject(Tags::Player);
    if (!player) return;
    energy = CustomKestruneExtensions::GetComponentSafe<EnergyScript>(*player);
    animatorHandler = CustomKestruneExtensions::GetComponentSafe<Player::Definition::PlayerAnimatorHandler>(*player);
    // Layer masks hold one bit per layer: a layer numbered 8 would give 256.
    enemyLayerMask = 1 << Layers::Enemy;
    attackAbility = MakeAbility(attackAbilityPrefab, *player);
    defenseAbility = MakeAbility(defenseAbilityPrefab, *player);
    shockWaveAbility = MakeAbility(shockWaveAbilityPrefab, *player);
    // The ability is kept after this message, but OnStormAnimationReady does nothing for it
    // because its cast fails.
    if (attackAbility && !dynamic_cast<Abilities::LightningStormAbility*>(attackAbility.Get()))
        Engine::Debug::LogError("The magic attack ability of '{0}' is not a lightning storm.", player->Name());
}

Abilities::Ability* MagicShield::AttackAbility() const { return attackAbility.Get(); }
Abilities::Ability* MagicShield::DefenseAbility() const { return defenseAbility.Get(); }
Abilities::Ability* MagicShield::ShockWaveAbility() const { return shockWaveAbility.Get(); }

// A missing pool reads as empty, so Update takes its low-energy branch every frame.
float MagicShield::Energy() const { return energy ? energy->GetCurrentEnergy() : 0.0f; }

bool MagicShield::ShieldActivated() const { return defenseAbility && defenseAbility->IsRunning(); }

bool MagicShield::IsMovementBlocked() const {
    return attackAbility && attackAbility->IsRunning() && !attackAbility->CanMove;
}

// The storm comes before the shield: when both run, only the storm's AnimParam, CanMove and
// EnergyDrain count.
Abilities::Ability* MagicShield::RunningAbility() const {
    if (attackAbility && attackAbility->IsRunning()) return attackAbility.Get();
    if (defenseAbility && defenseAbility->IsRunning()) return defenseAbility.Get();
    return nullptr;
}

// Unlike IsMovementBlocked, this also asks the shield, but only while no storm runs.
bool MagicShield::IsInjuryBlockRequest() const {
    const Abilities::Ability* running = RunningAbility();
    return running && !running->CanMove;
}

bool MagicShield::IsDamageBlocked(float) { return ShieldActivated(); }

bool MagicShield::ActivateLightningStorm() {
    if (!attackAbility || !player || attackAbility->IsRunning() || Energy() < attackAbility->MinEnergyRequired)
        return false;
    // Counted last, once the cheaper checks have passed.
    if (PhysicsUtils::GetNumberOfObjectsInRadius(player->Transform().Position(), attackAbility->Radius,
                                                 enemyLayerMask) == 0)
        return false;
    attackAbility->Activate(glm::vec3(0.0f));
    return true;
}

void MagicShield::ActivateShockWave() {
    if (!shockWaveAbility || shockWaveAbility->IsRunning() || Energy() < shockWaveAbility->MinEnergyRequired) return;
    // The wave starts at the hammer head, or at the player's position when no head is set.
    const Engine::Transform* at = hammerHead ? hammerHead.Get() : (player ? &player->Transform() : nullptr);
    if (at) shockWaveAbility->Activate(at->Position());
}

void MagicShield::OnStormAnimationReady() {
    if (auto* storm = dynamic_cast<Abilities::LightningStormAbility*>(attackAbility.Get())) storm->ActivateEffect();
}

void MagicShield::Update() {
    Abilities::Ability* running = RunningAbility();
    // Uses the state from before this frame's changes, so a shield switched on below reaches the
    // animator at the next Update. Zero means that neither storm nor shield runs.
    if (animatorHandler) animatorHandler->SetMagicShield(running ? running->AnimParam() : 0);
    if (Energy() < StopEnergy) {
        if (defenseAbility) defenseAbility->Deactivate();
        if (attackAbility) attackAbility->Deactivate();
    }
    // The minimum applies only to switching on; a running shield can be switched off at any energy
    // level.
    if (defenseAbility && InputUtils::MagicShield.IsDown()) {
        if (defenseAbility->IsRunning())
            defenseAbility->Deactivate();
        else if (Energy() >= defenseAbility->MinEnergyRequired)
            defenseAbility->Activate(glm::vec3(0.0f));
    }
    // EnergyDrain is a rate per second here, not the one-time share the ability manager takes.
    running = RunningAbility();
    // Asked for again because the steps above may have started or stopped an ability. With an
    // EnergyDrain of 0.1, a frame of 0.02 seconds costs 0.002.
    if (running && energy) energy->ConsumeEnergy(Engine::Time::DeltaTime() * running->EnergyDrain);
}

}  // namespace App::Combat

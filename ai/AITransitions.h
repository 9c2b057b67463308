#pragma once

#include <array>
#include <memory>

#include "ai/AITemperament.h"
#include "ai/AbstractAIScript.h"
#include "ai/ITargetManager.h"
#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/IResetable.h"

namespace Engine {
class AudioSource;
class GameObject;
class NavMeshAgent;
}  // namespace Engine
namespace App {
class AdvancedFightController;
class AttackZone;
class AudioClipsScriptableObject;
class CollectableArmorFactory;
class CollectableMoneyFactory;
class ConfigContainer;
class HealBoxFactory;
class Health;
}  // namespace App
namespace App::Combat {
class CollectableGunLoadFactory;
class HumanFireManager;
class ShotController;
}  // namespace App::Combat
namespace App::GUI {
class MissionManager;
}
namespace App::Player {
class CrimeManager;
class PlayerModel;
class RagdollHelper;
namespace Definition {
class PlayerAnimatorHandler;
}
}  // namespace App::Player
namespace App::SpecialVehicles {
class BicycleDriver;
class BikeDriver;
class GyroboardDriver;
class SkateboardDriver;
}  // namespace App::SpecialVehicles
namespace App::Vehicles {
class AbstractVehicleDriver;
class CarDriver;
}  // namespace App::Vehicles

namespace App::AI {

class AggressionTracker;
class AIScanner;
class BurningAIModule;
class CrewAIModule;
class FightAIModule;
class FleeAIModule;
class FreeWalkAIModule;
class NavmeshWalker;
class ShotAIModule;
class StreetVehicleAIModule;
class TaxiStopperAIModule;

// The brain of an NPC human: in every frame it decides which single behaviour module runs (walk, flee, fight,
// shoot, burn, the crews' duty) from the NPC's temperament, its memory of aggression, the distance to its
// target and the wanted level, and switches every other module off; the modules never switch each other.
// Around that it answers the character's events: damage, death (loot), ragdoll and stand-up, the start and
// end of a ride, an officer throwing a driver out of a vehicle (the player is busted), a lost street vehicle.
// It also tells the perception and the shot module whom the NPC is after.
class AITransitions : public AbstractAIScript, public IResetable, public ITargetManager {
public:
    // Seconds within which an aggression still counts.
    static constexpr float AggressionMemory = 30.0f;
    // Beyond this distance from its target an NPC neither flees nor attacks.
    static constexpr float ReactionRange = 90.0f;
    // An armed attacker opens fire on the player only beyond this distance...
    static constexpr float MinShootDistance = 10.0f;
    // ...and goes to melee below this one.
    static constexpr float MeleeDistance = 5.0f;
    // A hit from the player farther than this makes an armed shooter shoot back at once.
    static constexpr float ShootBackDistance = 5.0f;
    static constexpr float NoShotAfterRagdoll = 2.5f;
    static constexpr float NoFleeAfterStandUp = 1.5f;
    // Death loot: chances out of 100 and the offsets from the body.
    static constexpr float GunLoadChance = 40.0f;
    static constexpr float HealBoxChance = 25.0f;
    static constexpr float ArmorChance = 40.0f;
    static constexpr float LootOffset = 0.4f;
    static constexpr float LootLifetime = 180.0f;

    AITemperament temperament = AITemperament::Brave;
    bool civil = true;
    std::shared_ptr<AudioClipsScriptableObject> yellClips;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    // All modules off; a civilian draws its temperament anew, anybody else a gun of its shot controller.
    void ResetStates() override;

    // The NPC's living attacker, else the player's health (which becomes the attacker); none without player.
    Health* GetTargetHealth();
    // The object of GetTargetHealth.
    Engine::GameObject* GetTarget() override;
    // Unsupported: throws std::logic_error.
    Engine::GameObject* GetVisibleTargetInRange() override;

    // The street-vehicle module only when asked and nobody rides a street vehicle; the taxi module only when
    // asked.
    void DisableAllModules(bool includeStreetVehicleModule, bool includeTaxiStopper);
    bool IsShooter() const { return AITemperamentUtils::IsShooter(temperament); }

private:
    // The steps before the decision proper; false when the frame's decision ends there.
    void UpdateTaxiCustomer();
    bool UpdateRide();
    bool UpdateBurning();
    void Decide();
    void Attack(float distance, bool targetIsPlayer);
    // A crew member's duty after the fight decisions.
    void UpdateDuty();
    void SwitchTo(Engine::Behaviour* module);
    // The drivers whose rides the brain follows (car and motorbike), and all five; any may be missing.
    std::array<Vehicles::AbstractVehicleDriver*, 2> RoadDrivers() const;
    std::array<Vehicles::AbstractVehicleDriver*, 5> AllDrivers() const;
    bool AnyStreetDriverRunning() const;
    bool AnyDriverRunning() const;
    bool Armed() const;
    bool Ragdolled() const;
    bool PlayerInVehicle() const;
    int Stars() const;
    void FindServices();
    Engine::GameObject* PlayerObject();
    Health* PlayerHealth();

    void OnRagdolled(bool ragdolled);
    void OnStandUpDone();
    void OnBeforeRide();
    void OnAfterRide();
    void OnKickOutDriver();
    void OnDamage(float damage, int damageType, Engine::GameObject* agressor);
    void OnDie();
    void OnLooseVehicle();
    void TryHandleDogAttack(Engine::GameObject& dog);
    void ShootBackAt(Health& attacker);
    void DropLoot();
    void Drop(Engine::GameObject* loot, const glm::vec3& at) const;

    Engine::Ref<FreeWalkAIModule> freeWalkAIModule;
    Engine::Ref<FleeAIModule> fleeAIModule;
    Engine::Ref<FightAIModule> fightAIModule;
    Engine::Ref<ShotAIModule> shotAIModule;
    Engine::Ref<TaxiStopperAIModule> taxiStopperAIModule;
    Engine::Ref<StreetVehicleAIModule> streetVehicleAIModule;
    Engine::Ref<BurningAIModule> burningAIModule;
    // The police module of an officer or the rescuer module of a paramedic; none on anybody else.
    Engine::Ref<CrewAIModule> crewAIModule;
    Engine::Ref<NavmeshWalker> walker;
    Engine::Ref<AIScanner> scanner;
    Engine::Ref<AggressionTracker> aggressionTracker;
    Engine::Ref<Engine::AudioSource> audioSource;

    Engine::Ref<Vehicles::CarDriver> carDriver;
    Engine::Ref<SpecialVehicles::BikeDriver> bikeDriver;
    Engine::Ref<SpecialVehicles::BicycleDriver> bicycleDriver;
    Engine::Ref<SpecialVehicles::GyroboardDriver> gyroboardDriver;
    Engine::Ref<SpecialVehicles::SkateboardDriver> skateboardDriver;
    Engine::Ref<Combat::ShotController> shotController;
    Engine::Ref<AdvancedFightController> advancedFightController;
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Health> health;
    Engine::Ref<Combat::HumanFireManager> fireManager;
    Engine::Ref<Player::RagdollHelper> ragdollHelper;
    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<AttackZone> attackZone;

    // Found on first use: pooled humans are made with the scene, before some of its services. The player's
    // object, health and monitor are read through the player model, which follows a switched character.
    Engine::Ref<Combat::CollectableGunLoadFactory> collectableGunLoadFactory;
    Engine::Ref<HealBoxFactory> healBoxFactory;
    Engine::Ref<CollectableMoneyFactory> collectableMoneyFactory;
    Engine::Ref<CollectableArmorFactory> collectableArmorFactory;
    Engine::Ref<Player::CrimeManager> crimeManager;
    Engine::Ref<ConfigContainer> gameConfig;
    Engine::Ref<GUI::MissionManager> missionManager;
    Player::PlayerModel* playerModel = nullptr;
    bool servicesFound = false;

    Engine::Ref<Health> lastAttacker;
    DurationTimer preventFleeTimer;
    DurationTimer preventShotTimer;
};

}  // namespace App::AI

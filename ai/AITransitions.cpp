/*
 * Drives an NPC human by enabling and disabling its behaviour modules. OnCreate gathers the
 * modules and body parts and subscribes to their events; after that, control arrives either
 * through Update once a frame or through an event handler. Update passes a living NPC to Decide,
 * which tests ragdoll, ride and fire, then flight or attack, and last the crew's duty, and ends at
 * the first that applies. Handlers change the same module switches between frames, and share the
 * last attacker and two timers with Decide to hold back shooting and fleeing. Services are looked
 * up lazily, so code that needs them calls FindServices first.
 */
#include "ai/AITransitions.h"

#include <random>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "ai/NavmeshWalker.h"
#include "ai/aggression/AggressionTracker.h"
#include "ai/modules/BurningAIModule.h"
#include "ai/modules/FleeAIModule.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "ai/modules/StreetVehicleAIModule.h"
#include "ai/modules/TaxiStopperAIModule.h"
#include "ai/modules/crews/CrewAIModule.h"
#include "ai/modules/fight/FightAIModule.h"
#include "ai/modules/shooting/ShotAIModule.h"
#include "ai/perception/AIScanner.h"
#include "combat/AdvancedFightController.h"
#include "combat/elements/HumanFireManager.h"
#include "combat/shooting/CollectableGunLoadFactory.h"
#include "combat/shooting/ShotController.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/physics/AttackZone.h"
#include "foundation/pickups/CollectableFactory.h"
#include "foundation/pickups/CollectableMoney.h"
#include "foundation/pickups/CollectableMoneyFactory.h"
#include "foundation/services/ServiceLocator.h"
#include "foundation/settings/AudioClipsScriptableObject.h"
#include "foundation/settings/ConfigContainer.h"
#include "gui/missions/MissionManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/PlayerModel.h"
#include "player/PlayerMonitor.h"
#include "player/RagdollHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/wanted/CrimeManager.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/BikeDriver.h"
#include "special_vehicles/GyroboardDriver.h"
#include "special_vehicles/SkateboardDriver.h"
#include "vehicles/CarDriver.h"

namespace App::AI {

namespace {
using Safe = CustomKestruneExtensions;

// Parts of an NPC may be missing, so a null module is skipped here and callers need no test of
// their own.
void SetEnabledIf(Engine::Behaviour* module, bool enabled) {
    if (module) module->SetEnabled(enabled);
}

// A missing module counts as one that does not run.
bool Runs(const Engine::Behaviour* module) { return module && module->Enabled(); }

// A uniform index below count from the draws of the pools' resets, which have a generator of their own: people
// leave the pools as the player moves about, and drawing their temperaments and guns from the game's generator
// would change what everything drawn after them comes out as (which car parks at which spot) with every
// passer-by.
int DrawOnReset(int count) {
    // One generator shared by all NPCs and seeded by default, so the sequence of draws is the same
    // in each run of the program. The count must be at least 1: with 0 the range would end at -1.
    static std::mt19937 resetDraws;
    return std::uniform_int_distribution<int>(0, count - 1)(resetDraws);
}
}  // namespace

// The behaviour modules are looked up on this object, the drivers, health and other body parts on
// the components root. Lookups may come back empty, which is why the rest of the class tests a
// reference before using it.
void AITransitions::OnCreate() {
    freeWalkAIModule = Safe::GetComponentSafe<FreeWalkAIModule>(*this);
    fleeAIModule = Safe::GetComponentSafe<FleeAIModule>(*this);
    fightAIModule = Safe::GetComponentSafe<FightAIModule>(*this);
    shotAIModule = Safe::GetComponentSafe<ShotAIModule>(*this);
    taxiStopperAIModule = Safe::GetComponentSafe<TaxiStopperAIModule>(*this);
    streetVehicleAIModule = Safe::GetComponentSafe<StreetVehicleAIModule>(*this);
    burningAIModule = GetComponent<BurningAIModule>();
    crewAIModule = GetComponent<CrewAIModule>();
    walker = Safe::GetComponentSafe<NavmeshWalker>(*this);
    scanner = Safe::GetComponentSafe<AIScanner>(*this);
    aggressionTracker = Safe::GetComponentSafe<AggressionTracker>(*this);
    audioSource = Safe::GetComponentSafe<Engine::AudioSource>(*this);

    const Engine::GameObject& root = ComponentsRoot().GameObject();
    carDriver = Safe::GetComponentSafe<Vehicles::CarDriver>(root);
    bikeDriver = Safe::GetComponentSafe<SpecialVehicles::BikeDriver>(root);
    bicycleDriver = Safe::GetComponentSafe<SpecialVehicles::BicycleDriver>(root);
    gyroboardDriver = Safe::GetComponentSafe<SpecialVehicles::GyroboardDriver>(root);
    skateboardDriver = Safe::GetComponentSafe<SpecialVehicles::SkateboardDriver>(root);
    shotController = Safe::GetComponentSafe<Combat::ShotController>(root);
    advancedFightController = Safe::GetComponentSafe<AdvancedFightController>(root);
    animatorHandler = Safe::GetComponentSafe<Player::Definition::PlayerAnimatorHandler>(root);
    health = Safe::GetComponentSafe<Health>(root);
    fireManager = root.GetComponent<Combat::HumanFireManager>();
    ragdollHelper = Safe::GetComponentSafe<Player::RagdollHelper>(root);
    agent = Safe::GetComponentSafe<Engine::NavMeshAgent>(root);
    attackZone = root.GetComponentInChildren<AttackZone>(false);

    if (ragdollHelper) {
        ragdollHelper->OnRaggdolled.Add(this, [this](bool ragdolled) { OnRagdolled(ragdolled); });
        ragdollHelper->OnStandUpDone.Add(this, [this] { OnStandUpDone(); });
    }
    // Only the car and the motorbike report their rides here. The bicycle, gyroboard and
    // skateboard belong to the street module and are merely polled through Running.
    for (Vehicles::AbstractVehicleDriver* driver : RoadDrivers()) {
        if (!driver) continue;
        driver->BeforeRun.Add(this, [this] { OnBeforeRide(); });
        driver->AfterStop.Add(this, [this] { OnAfterRide(); });
        driver->OnKickOutDriver.Add(this, [this] { OnKickOutDriver(); });
    }
    if (health) {
        health->OnDamage.Add(this, [this](float damage, int type, Engine::GameObject* agressor) {
            OnDamage(damage, type, agressor);
        });
        health->OnDie.Add(this, [this] { OnDie(); });
    }
    if (streetVehicleAIModule) streetVehicleAIModule->OnLooseVehicle.Add(this, [this] { OnLooseVehicle(); });
}

// The handlers capture a bare this, so each subscription made in OnCreate has to be taken back
// here, or the event would call into a destroyed object. A new subscription there needs its
// counterpart here.
void AITransitions::OnDestroy() {
    if (ragdollHelper) {
        ragdollHelper->OnRaggdolled.RemoveOwner(this);
        ragdollHelper->OnStandUpDone.RemoveOwner(this);
    }
    for (Vehicles::AbstractVehicleDriver* driver : RoadDrivers()) {
        if (!driver) continue;
        driver->BeforeRun.RemoveOwner(this);
        driver->AfterStop.RemoveOwner(this);
        driver->OnKickOutDriver.RemoveOwner(this);
    }
    if (health) {
        health->OnDamage.RemoveOwner(this);
        health->OnDie.RemoveOwner(this);
    }
    if (streetVehicleAIModule) streetVehicleAIModule->OnLooseVehicle.RemoveOwner(this);
}

// The services on first use, not at creation: pooled humans are created with the scene, before some of its
// services, and a service looked up too early is not found for the rest of the scene.
void AITransitions::FindServices() {
    if (servicesFound) return;
    // Set before the lookups, so they happen once and a service that was not found stays empty.
    // Event handlers call this method themselves because an event can arrive before the first
    // Update.
    servicesFound = true;
    playerModel = &ServiceLocator::GetPlayerModel();
    collectableGunLoadFactory = ServiceLocator::Get<Combat::CollectableGunLoadFactory>();
    healBoxFactory = ServiceLocator::Get<HealBoxFactory>();
    collectableMoneyFactory = ServiceLocator::Get<CollectableMoneyFactory>();
    collectableArmorFactory = ServiceLocator::Get<CollectableArmorFactory>();
    crimeManager = ServiceLocator::Get<Player::CrimeManager>();
    gameConfig = ServiceLocator::Get<ConfigContainer>();
    missionManager = ServiceLocator::Get<GUI::MissionManager>();
}

Engine::GameObject* AITransitions::PlayerObject() {
    FindServices();
    return playerModel->PlayerObject();
}

Health* AITransitions::PlayerHealth() {
    FindServices();
    return playerModel->Health();
}

void AITransitions::ResetStates() {
    DisableAllModules(true, true);
    // DisableAllModules leaves this module on while a street driver is still running; a reset has
    // to switch it off regardless.
    SetEnabledIf(streetVehicleAIModule.Get(), false);
    if (civil) {
        // A draw of 0 gives Fearful and 1 gives Brave, so the odds are even and a civilian never
        // becomes a policeman. The return leaves the gun type as it was.
        temperament = DrawOnReset(2) == 0 ? AITemperament::Fearful : AITemperament::Brave;
        return;
    }
    if (!shotAIModule) return;
    const std::vector<GunType>* guns = shotController ? &shotController->GunTypes() : nullptr;
    // Without a shot controller or with an empty gun list the type becomes Unknown, which Armed
    // reads as having no gun. The test for an empty list also keeps the count passed to
    // DrawOnReset above zero.
    shotAIModule->gunType = guns && !guns->empty()
                                ? (*guns)[static_cast<std::size_t>(DrawOnReset(static_cast<int>(guns->size())))]
                                : GunType::Unknown;
}

// The attacker is remembered between calls: he stays the target until he dies or his object is
// gone, and only then does the player take his place. A bite or a shot that sets lastAttacker
// therefore redirects the decisions of the following frames.
Health* AITransitions::GetTargetHealth() {
    if (lastAttacker && !lastAttacker->Dead()) return lastAttacker.Get();
    lastAttacker = PlayerHealth();
    return lastAttacker.Get();
}

Engine::GameObject* AITransitions::GetTarget() {
    Health* target = GetTargetHealth();
    return target ? &target->GameObject() : nullptr;
}

Engine::GameObject* AITransitions::GetVisibleTargetInRange() {
    throw std::logic_error("AITransitions does not tell a visible target in range.");
}

void AITransitions::DisableAllModules(bool includeStreetVehicleModule, bool includeTaxiStopper) {
    SetEnabledIf(fleeAIModule.Get(), false);
    SetEnabledIf(fightAIModule.Get(), false);
    SetEnabledIf(shotAIModule.Get(), false);
    SetEnabledIf(freeWalkAIModule.Get(), false);
    SetEnabledIf(burningAIModule.Get(), false);
    SetEnabledIf(crewAIModule.Get(), false);
    if (includeTaxiStopper) SetEnabledIf(taxiStopperAIModule.Get(), false);
    // A ragdoll passes false for the street module and the start of a ride passes false for the
    // taxi module, since those two must outlast the event. Even when asked, the street module
    // stays on while its bicycle, gyroboard or skateboard is running.
    if (includeStreetVehicleModule && !AnyStreetDriverRunning()) SetEnabledIf(streetVehicleAIModule.Get(), false);
}

// Everything goes off before the chosen module goes on, so a module that already runs would be
// stopped and started again. Callers therefore check first that it is not running. With a null
// module the NPC is left with none of these running.
void AITransitions::SwitchTo(Engine::Behaviour* module) {
    DisableAllModules(true, true);
    SetEnabledIf(module, true);
}

std::array<Vehicles::AbstractVehicleDriver*, 2> AITransitions::RoadDrivers() const {
    return {carDriver.Get(), bikeDriver.Get()};
}

std::array<Vehicles::AbstractVehicleDriver*, 5> AITransitions::AllDrivers() const {
    return {carDriver.Get(), bikeDriver.Get(), bicycleDriver.Get(), gyroboardDriver.Get(), skateboardDriver.Get()};
}

bool AITransitions::AnyStreetDriverRunning() const {
    return (bicycleDriver && bicycleDriver->Running()) || (gyroboardDriver && gyroboardDriver->Running()) ||
           (skateboardDriver && skateboardDriver->Running());
}

bool AITransitions::AnyDriverRunning() const {
    for (const Vehicles::AbstractVehicleDriver* driver : AllDrivers())
        if (driver && driver->Running()) return true;
    return false;
}

bool AITransitions::Armed() const { return shotAIModule && shotAIModule->gunType != GunType::Unknown; }

bool AITransitions::Ragdolled() const { return ragdollHelper && ragdollHelper->Ragdolled(); }

bool AITransitions::PlayerInVehicle() const {
    const Player::PlayerMonitor* monitor = playerModel ? playerModel->PlayerMonitor() : nullptr;
    return monitor && monitor->SittingInVehicle();
}

int AITransitions::Stars() const { return crimeManager ? crimeManager->StarCount() : 0; }

// The taxi customer, the attack zone and the idle blend are updated before the health test, so
// they are still kept up to date for a dead NPC; only the decision is skipped.
void AITransitions::Update() {
    FindServices();
    if (attackZone) {
        const bool fighting = Runs(fightAIModule.Get());
        // The zone is active just while the fight module runs, and is touched only when that
        // changes.
        if (attackZone->GameObject().ActiveSelf() != fighting) attackZone->GameObject().SetActive(fighting);
    }
    UpdateTaxiCustomer();
    if (animatorHandler) {
        const float idleTarget = advancedFightController && advancedFightController->Running() ? 1.0f : 0.0f;
        // BlendTo is called only when the target changes, while Step moves the blend on in each
        // frame.
        if (animatorHandler->IdleSubBlend().TargetValue() != idleTarget) animatorHandler->IdleSubBlend().BlendTo(idleTarget);
        animatorHandler->IdleSubBlend().Step(Engine::Time::DeltaTime());
    }
    if (!health || health->Dead()) {
        SetEnabledIf(scanner.Get(), false);
        return;
    }
    Decide();
}

// Returns the customer to walking when his ride can no longer happen: either the car is gone, or
// the mission with his key is not the current one.
void AITransitions::UpdateTaxiCustomer() {
    TaxiStopperAIModule* taxi = taxiStopperAIModule.Get();
    if (!Runs(taxi)) return;
    if (!taxi->carRigidbody) {
        if (missionManager) missionManager->FinishMission(taxi->missionKey, false);
        taxi->SetEnabled(false);
        SetEnabledIf(freeWalkAIModule.Get(), true);
    }
    // Runs is asked again because the branch above may just have switched the module off. Without
    // a mission manager the comparison counts as failed, and the customer walks away too.
    if (Runs(taxi) && !(missionManager && missionManager->CompareMission(taxi->missionKey))) {
        taxi->SetEnabled(false);
        SetEnabledIf(freeWalkAIModule.Get(), true);
    }
}

void AITransitions::Decide() {
    const bool attacked = aggressionTracker && aggressionTracker->AttackedRecently(AggressionMemory);
    const bool shotAt = aggressionTracker && aggressionTracker->ShotRecently(AggressionMemory);
    const bool armed = Armed();
    const bool policeman = temperament == AITemperament::Policeman;
    const bool fearful = temperament == AITemperament::Fearful;
    const bool wanted = Stars() >= 1;
    // A policeman looks around as soon as there is one star. Others do so only when attacked and
    // ready to fight: an unarmed Brave NPC who was punched gets the scanner, but one who was shot
    // at does not, because he will flee.
    SetEnabledIf(scanner.Get(), (policeman && wanted) || (attacked && !fearful && (armed || !shotAt)));

    // The order matters, as the first that fails ends the frame's decision: a ragdolled NPC does
    // not have his ride examined, and a rider does not start the burning module until he is off.
    if (Ragdolled() || !UpdateRide() || !UpdateBurning()) return;

    Health* target = GetTargetHealth();
    if (target) {
        const float distance = glm::distance(ComponentsRoot().Position(), target->Transform().Position());
        const bool targetIsPlayer = &target->GameObject() == PlayerObject();
        const bool inRange = distance <= ReactionRange;
        // Fearful NPCs run from an attack of either kind, Brave ones only when shot at without a
        // gun of their own. A policeman never flees.
        const bool flee = inRange && ((fearful && attacked) || (temperament == AITemperament::Brave && !armed && shotAt));
        // The player can be attacked only while the scanner has a track to him; for another
        // target, such as a dog, being in range is enough.
        const bool reachable = !targetIsPlayer || (scanner && scanner->HasTrackToPlayer());
        // Flight wins over attack. One star is enough for a policeman to attack, while a Brave NPC
        // must have been attacked within the memory time.
        const bool attack = !flee && reachable && inRange &&
                            ((temperament == AITemperament::Brave && attacked) || (policeman && (attacked || wanted)));
        const bool shootable = attack && distance <= ShotAIModule::ShootableDistance;
        if (scanner && shootable != scanner->TrackShootable()) scanner->SetTrackShootable(shootable);
        if (flee) {
            // A flight under way is left alone; passing through the lines below would restart it
            // in each frame.
            if (Runs(fleeAIModule.Get())) return;
            DisableAllModules(true, true);
            // For 1.5 seconds after standing up the modules are switched off but flight is not yet
            // started. The next frames come back here until the timer has run out.
            if (!Ragdolled() && !preventFleeTimer.InProgress()) SetEnabledIf(fleeAIModule.Get(), true);
            return;
        }
        if (attack) {
            Attack(distance, targetIsPlayer);
            return;
        }
    }
    // Reached when there is neither flight nor attack, for example when the target left the range
    // or the track to the player was lost. Duty is considered from the next frame on, once
    // shooting and fighting are off.
    if ((Runs(shotAIModule.Get()) || Runs(fightAIModule.Get())) && !Runs(streetVehicleAIModule.Get())) {
        SwitchTo(freeWalkAIModule.Get());
        return;
    }
    UpdateDuty();
}

// Riding: a burning NPC gets off, one whose vehicle took too much damage leaves it angry; anybody else keeps
// whatever module runs.
bool AITransitions::UpdateRide() {
    // True lets Decide go on, so an NPC on foot passes straight through. During a ride each path
    // returns false, and fighting and duty have to wait.
    if (!AnyDriverRunning()) return true;
    if (fireManager && fireManager->IsBurning()) {
        // All five drivers are covered, as he may burn on a skateboard as well as in a car. The
        // burning module starts in a later frame, when no driver runs any more.
        for (Vehicles::AbstractVehicleDriver* driver : AllDrivers())
            if (driver && driver->Running()) driver->Stop();
        return false;
    }
    // StayInCar exempts a car's driver from getting out, however much damage the car took. The
    // motorbike has no such exception.
    const bool carDamaged = carDriver && !carDriver->StayInCar() && carDriver->ReceivedEnoughDamage();
    const bool bikeDamaged = bikeDriver && bikeDriver->ReceivedEnoughDamage();
    if (carDamaged || bikeDamaged) {
        if (carDriver && carDriver->Running()) carDriver->Stop();
        if (bikeDriver && bikeDriver->Running()) bikeDriver->Stop();
        // No aggressor: the NPC counts as attacked and shot at, but nobody committed a crime.
        health->ApplyDamage(1.0f, DamageTypes::Shot, nullptr);
    }
    return false;
}

bool AITransitions::UpdateBurning() {
    if (!burningAIModule) return true;
    const bool burning = fireManager && fireManager->IsBurning();
    // Acts only on the change, so that SwitchTo does not restart the module in each burning frame.
    if (burning && !burningAIModule->Enabled()) {
        SwitchTo(burningAIModule.Get());
        return false;
    }
    // When the fire is out he walks again, and the method then returns true, so the same frame can
    // already decide on flight or attack.
    if (!burning && burningAIModule->Enabled()) {
        burningAIModule->SetEnabled(false);
        SetEnabledIf(freeWalkAIModule.Get(), true);
    }
    return !burningAIModule->Enabled();
}

void AITransitions::Attack(float distance, bool targetIsPlayer) {
    const bool inVehicle = PlayerInVehicle();
    // A timer that has run out is stopped here, because the test below asks whether it is running
    // and would otherwise go on holding back the shot.
    if (preventShotTimer.Done()) preventShotTimer.Stop();
    const bool shooting = Runs(shotAIModule.Get());
    const bool fighting = Runs(fightAIModule.Get());
    // The distance kept for the player does not apply to others: a dog 2 units away may be shot.
    const float minShootDistance = targetIsPlayer ? MinShootDistance : 0.0f;
    // The gap between the two distances keeps the NPC from flickering between modules. With a gun
    // he starts shooting at a player 12 away, goes on at 7, and changes to melee at 4. Back at 7
    // he keeps fighting, and he shoots again only beyond 10.
    if (Armed() && !preventShotTimer.Running() && distance > minShootDistance && !inVehicle && !shooting) {
        SwitchTo(shotAIModule.Get());
        return;
    }
    // A player sitting in a vehicle is fought and not shot at, whatever the distance.
    if (((targetIsPlayer && distance < MeleeDistance) || inVehicle) && !fighting) {
        SwitchTo(fightAIModule.Get());
    } else if (!shooting && !fighting) {
        // Nothing is running yet and shooting is ruled out, for example for an unarmed NPC or for
        // an armed one whose player stands 7 away.
        SwitchTo(fightAIModule.Get());
    }
}

// A crew member attends to bodies while he has a vehicle to return to or a body to attend, and strolls when he
// has neither.
void AITransitions::UpdateDuty() {
    CrewAIModule* crew = crewAIModule.Get();
    if (!crew) return;
    // Evaluated before the module is touched: a running module with a duty is left as it is, and
    // SwitchTo is used only to start it.
    const bool hasDuty = crew->myVehicle || crew->DeathTarget().IsValid();
    if (crew->Enabled()) {
        if (!hasDuty) {
            crew->SetEnabled(false);
            SetEnabledIf(freeWalkAIModule.Get(), true);
        }
        return;
    }
    if (hasDuty) SwitchTo(crew);
}

void AITransitions::OnRagdolled(bool ragdolled) {
    if (ragdolled) {
        if (agent) agent->SetEnabled(false);
        // The street module is spared, so that OnStandUpDone can tell from it whether the NPC
        // should go back to walking.
        DisableAllModules(false, true);
        return;
    }
    // The ragdoll has ended but the NPC is not up yet: the agent stays off until OnStandUpDone,
    // and shooting is held back for 2.5 seconds.
    if (walker) walker->Stop();
    preventShotTimer.Run(NoShotAfterRagdoll);
}

// The second half of the recovery. The agent is enabled before the walking module, and the walking
// module only if the street module did not survive the fall.
void AITransitions::OnStandUpDone() {
    if (agent) agent->SetEnabled(true);
    preventFleeTimer.Run(NoFleeAfterStandUp);
    if (!Runs(streetVehicleAIModule.Get())) SetEnabledIf(freeWalkAIModule.Get(), true);
}

void AITransitions::OnBeforeRide() {
    if (agent) agent->SetEnabled(false);
    // A taxi customer keeps his module: it rides with him.
    DisableAllModules(true, false);
    SetEnabledIf(scanner.Get(), false);
}

void AITransitions::OnAfterRide() {
    FindServices();
    // A job the customer completed himself has a stale key by now, which the service ignores.
    if (Runs(taxiStopperAIModule.Get()) && missionManager)
        missionManager->FinishMission(taxiStopperAIModule->missionKey, false);
    if (agent) agent->SetEnabled(true);
    DisableAllModules(true, true);
    SetEnabledIf(freeWalkAIModule.Get(), true);
}

void AITransitions::OnKickOutDriver() {
    FindServices();
    if (temperament == AITemperament::Policeman && crimeManager) crimeManager->SetBusted(true);
}

void AITransitions::OnLooseVehicle() { SetEnabledIf(freeWalkAIModule.Get(), true); }

void AITransitions::OnDamage(float, int damageType, Engine::GameObject* agressor) {
    switch (damageType) {
    case DamageTypes::Shot:
    case DamageTypes::Laser: {
        // The laser beam names no aggressor: every laser hit is the player's.
        const bool byPlayer = damageType == DamageTypes::Laser || (agressor && agressor == PlayerObject());
        // An NPC who is already shooting keeps his present target, and a ragdolled one cannot
        // answer.
        if (!byPlayer || Runs(shotAIModule.Get()) || Ragdolled()) return;
        if (Health* attacker = PlayerHealth()) ShootBackAt(*attacker);
        break;
    }
    case DamageTypes::FiretruckWater:
        if (audioSource && yellClips)
            if (auto clip = yellClips->GetRandomClip()) audioSource->PlayOneShot(clip);
        break;
    case DamageTypes::Bite:
        if (Safe::CompareTagSafe(agressor, Tags::Dog)) TryHandleDogAttack(*agressor);
        break;
    default: break;
    }
}

// Makes the attacker the target of the coming decisions and cancels the pause after a ragdoll,
// even if no shot follows. A hit from 7 away makes an armed shooter fire at once, although Attack
// would open fire on the player only beyond 10. At 5 or less the answer is left to Decide.
void AITransitions::ShootBackAt(Health& attacker) {
    lastAttacker = &attacker;
    preventShotTimer.Stop();
    const float distance = glm::distance(ComponentsRoot().Position(), attacker.Transform().Position());
    if (distance > ShootBackDistance && Armed() && IsShooter()) SwitchTo(shotAIModule.Get());
}

void AITransitions::TryHandleDogAttack(Engine::GameObject& dog) {
    auto* dogHealth = dog.GetComponent<Health>();
    if (!dogHealth) return;
    // Remembered before the tests below, so that an NPC who cannot shoot now still has the dog as
    // his target in Decide.
    lastAttacker = dogHealth;
    if (Runs(shotAIModule.Get()) || Ragdolled() || !IsShooter() || !Armed()) return;
    // Unlike the answer to a player's shot, this has no minimum distance, since a biting dog is
    // close by.
    preventShotTimer.Stop();
    SwitchTo(shotAIModule.Get());
}

void AITransitions::OnDie() {
    FindServices();
    // Unarmed NPCs leave nothing. The test also guarantees that the shot module exists when
    // DropLoot reads its gun type.
    if (Armed()) DropLoot();
}

// Three independent draws: ammunition for the NPC's gun, money, and a heal box or else armor.
void AITransitions::DropLoot() {
    const glm::vec3 body = ComponentsRoot().Position();
    // Keeps the three drops apart along the world's x axis: with the body at x = 10, ammunition
    // lies at 9.6, money at 10.4 and the box or armor at 10.
    const glm::vec3 aside{LootOffset, 0.0f, 0.0f};
    if (Engine::Random::Range(0.0f, 100.0f) <= GunLoadChance && collectableGunLoadFactory)
        Drop(collectableGunLoadFactory->Create(shotAIModule->gunType), body - aside);
    const GameConfigScriptableObject* config = gameConfig ? gameConfig->GameConfig().get() : nullptr;
    // Drawn before the config is tested, so a missing config does not save this draw from the
    // game's generator.
    const float moneyDraw = Engine::Random::Range(0.0f, 100.0f);
    if (config && moneyDraw <= static_cast<float>(config->killMoneyPercentage) && collectableMoneyFactory) {
        const int value = Engine::Random::Range(config->minKillMoney, config->maxKillMoney + 1);
        CollectableMoney* money = collectableMoneyFactory->Create(value);
        Drop(money ? &money->GameObject() : nullptr, body + aside);
    }
    const float draw = Engine::Random::Range(0.0f, 100.0f);
    // One draw decides both: 20 gives a heal box, 30 gives armor and 60 nothing. Armor thus comes
    // up in about 15 of 100 cases, not 40. Without a heal box factory a low draw yields nothing
    // and does not turn into armor.
    if (draw <= HealBoxChance) {
        if (healBoxFactory) Drop(healBoxFactory->Create(), body);
    } else if (draw <= ArmorChance && collectableArmorFactory) {
        Drop(collectableArmorFactory->Create(), body);
    }
}

void AITransitions::Drop(Engine::GameObject* loot, const glm::vec3& at) const {
    // A factory's empty result ends here, so callers can pass it on unchecked.
    if (!loot) return;
    loot->Transform().SetPosition(at);
    Engine::Destroy(loot, LootLifetime);
}

}  // namespace App::AI

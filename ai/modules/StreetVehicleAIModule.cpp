/*
 * Each frame checks that the vehicle is still there, gives the walker a goal on it, then takes one
 * of two paths by whether the matching driver is running. The riding path may end the ride, and
 * otherwise tells the vehicle whether to follow the player. The dismounted path stands a fallen
 * vehicle up and starts the driver again. Both read the vehicle's health: a hit less than 2 s old
 * ends a ride, and one less than 5 s old prevents the next. The drivers' events switch the
 * navigation agent off for a ride and on after it.
 */
#include "ai/modules/StreetVehicleAIModule.h"

#include <glm/geometric.hpp>

#include "ai/AITransitions.h"
#include "ai/NavmeshWalker.h"
#include "ai/perception/AIScanner.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerModel.h"
#include "player/RagdollHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/wanted/CrimeManager.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/GyroboardDriver.h"
#include "special_vehicles/SkateboardDriver.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/AbstractVehicleDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleInterfaces.h"

namespace App::AI {

namespace {
using Safe = CustomKestruneExtensions;
using SpecialVehicles::StreetVehicleMode;
}  // namespace

void StreetVehicleAIModule::OnCreate() {
    const Engine::GameObject& root = ComponentsRoot().GameObject();
    agent = Safe::GetComponentSafe<Engine::NavMeshAgent>(root);
    _rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(root);
    animatorHandler = Safe::GetComponentSafe<Player::Definition::PlayerAnimatorHandler>(root);
    health = Safe::GetComponentSafe<Health>(root);
    bicycleDriver = Safe::GetComponentSafe<SpecialVehicles::BicycleDriver>(root);
    gyroboardDriver = Safe::GetComponentSafe<SpecialVehicles::GyroboardDriver>(root);
    skateboardDriver = Safe::GetComponentSafe<SpecialVehicles::SkateboardDriver>(root);
    ragdollHelper = Safe::GetComponentSafe<Player::RagdollHelper>(root);
    walker = Safe::GetComponentSafe<NavmeshWalker>(*this);
    transitions = Safe::GetComponentSafe<AITransitions>(*this);
    scanner = Safe::GetComponentSafe<AIScanner>(*this);
}

// On the first ride, not at creation: pooled humans are created before the scene's crime service.
void StreetVehicleAIModule::FindServices() {
    if (servicesFound) return;
    // Set before the lookups, so they run once whatever they return; without a crime service,
    // Chasing stays false.
    servicesFound = true;
    player = &ServiceLocator::GetPlayerModel();
    crimeManager = ServiceLocator::Get<Player::CrimeManager>();
}

// The agent would hold the seated body where it stood.
void StreetVehicleAIModule::OnEnable() {
    for (Vehicles::AbstractVehicleDriver* driver : StreetDrivers()) {
        if (!driver) continue;
        // Both handlers are registered with this module as owner, which is how OnDisable removes
        // them; left in place, they would be added twice on the next enable.
        driver->BeforeRun.Add(this, [this] { SetAgentEnabled(false); });
        driver->AfterStop.Add(this, [this] { SetAgentEnabled(true); });
    }
}

void StreetVehicleAIModule::OnDisable() {
    for (Vehicles::AbstractVehicleDriver* driver : StreetDrivers()) {
        if (!driver) continue;
        driver->BeforeRun.RemoveOwner(this);
        driver->AfterStop.RemoveOwner(this);
    }
    if (walker) walker->Stop();
}

std::array<Vehicles::AbstractVehicleDriver*, 3> StreetVehicleAIModule::StreetDrivers() const {
    return {bicycleDriver.Get(), gyroboardDriver.Get(), skateboardDriver.Get()};
}

void StreetVehicleAIModule::SetAgentEnabled(bool enabled) {
    if (agent) agent->SetEnabled(enabled);
}

// Any type other than gyroboard or skateboard falls to the bicycle driver. The result is also null
// when the NPC lacks that driver, and Update then goes no further than walking.
Vehicles::AbstractVehicleDriver* StreetVehicleAIModule::Driver() const {
    if (!myVehicle) return nullptr;
    switch (myVehicle->type) {
    case VehicleType::Gyroboard: return gyroboardDriver.Get();
    case VehicleType::Skateboard: return skateboardDriver.Get();
    default: return bicycleDriver.Get();
    }
}

void StreetVehicleAIModule::Update() {
    // Gone means destroyed or put away by its despawner.
    if (!myVehicle || !myVehicle->GameObject().ActiveInHierarchy()) {
        // The reference is cleared and the module disabled before the event goes out, so a
        // listener that assigns a new vehicle and enables the module again is not undone.
        myVehicle = nullptr;
        SetEnabled(false);
        OnLooseVehicle.Raise();
        return;
    }
    FindServices();
    WalkToVehicle();
    CacheVehicleHealth();
    Vehicles::AbstractVehicleDriver* driver = Driver();
    if (!driver) return;
    if (driver->Running())
        UpdateRiding(*driver, Chasing());
    else
        UpdateDismounted(*driver);
}

// A fallen vehicle is walked to itself, a standing one to its handle.
void StreetVehicleAIModule::WalkToVehicle() {
    if (!walker) return;
    const SpecialVehicles::StreetVehicleModesHelper* modes = myVehicle->streetVehicleModesHelper.Get();
    Engine::Transform* goal = modes && modes->Mode() == StreetVehicleMode::Free ? &myVehicle->Transform()
                                                                                 : myVehicle->handleTrigger.Get();
    if (!goal) return;
    // This runs every frame, so the order is repeated only when the goal has changed, as when the
    // vehicle falls or is stood up, or when the walker is no longer following for this module.
    if (walker->CompareCommand(this, NavmeshWalkerState::FollowTarget) && walker->TargetTransform() == goal) return;
    walker->FollowTransform(this, goal, NavmeshWalkerSpeed::Walk, 0.0f);
}

void StreetVehicleAIModule::CacheVehicleHealth() {
    Health* vehicleHealth = myVehicle->health.Get();
    // Taken afresh when myVehicle is replaced, so hits on the former vehicle stop counting. A
    // vehicle without health leaves the reference empty, and both hit checks then read false.
    if (myVehicleHealth && myVehicleHealth.Get() == vehicleHealth) return;
    myVehicleHealth = vehicleHealth;
    myVehicleType = myVehicle->type;
}

bool StreetVehicleAIModule::Chasing() const {
    // A missing component or service counts as not chasing, and so does a wanted player the
    // scanner has no track to.
    return transitions && transitions->temperament == AITemperament::Policeman && crimeManager &&
           crimeManager->StarCount() >= 1 && scanner && scanner->HasTrackToPlayer();
}

bool StreetVehicleAIModule::ShowsOnStreetVehicle() const {
    return animatorHandler &&
           (animatorHandler->UseBicycle() || animatorHandler->UseGyroboard() || animatorHandler->UseSkateboard());
}

void StreetVehicleAIModule::UpdateRiding(Vehicles::AbstractVehicleDriver& driver, bool chase) {
    const Engine::Transform* playerTransform = player ? player->Transform() : nullptr;
    const bool playerClose =
        playerTransform && glm::distance(ComponentsRoot().Position(), playerTransform->Position()) < ChaseJumpOffDistance;
    const bool vehicleHit = myVehicleHealth && myVehicleHealth->AttackedRecently(VehicleHitMemory);
    // An officer in a chase gets off at 12 m but rides on at 20 m; a hit vehicle throws off any
    // rider. Either way he stays on until the animator shows him on a street vehicle.
    if (((chase && playerClose) || vehicleHit) && ShowsOnStreetVehicle()) {
        // The damage that follows also marks the NPC as attacked, so UpdateDismounted keeps him
        // off for 5 s even when only the chase made him jump.
        driver.Stop();
        // Hurt with no aggressor: he counts as attacked and shot at, so the brain turns him to fight, shoot or
        // flee, and nobody committed a crime.
        if (health) health->ApplyDamage(1.0f, DamageTypes::Shot, nullptr);
        return;
    }
    Vehicles::IFollowingVehicle* following = myVehicle->GetFollowingVehicle();
    // Written only when it differs from the chase state, so the vehicle is not told the same thing
    // every frame.
    if (following && following->FollowingPlayer() != chase) following->SetFollowingPlayer(chase);
}

void StreetVehicleAIModule::UpdateDismounted(Vehicles::AbstractVehicleDriver& driver) {
    const bool vehicleHit = myVehicleHealth && myVehicleHealth->AttackedRecently(KeepOffAfterHit);
    if (vehicleHit || (health && health->AttackedRecently(KeepOffAfterHit))) return;
    const bool ragdolled = ragdollHelper && ragdollHelper->Ragdolled();
    SpecialVehicles::StreetVehicleModesHelper* modes = myVehicle->streetVehicleModesHelper.Get();
    // Only a vehicle lying free within 1 m is stood up, and never by a ragdolled NPC.
    if (!ragdolled && modes && modes->Mode() == StreetVehicleMode::Free &&
        glm::distance(Transform().Position(), myVehicle->Transform().Position()) <= StandUpReach) {
        modes->SetEmptyStanding();
        // The mode is read again below in this same frame, and the running timer is what holds him
        // back from mounting for 0.3 s after the vehicle is upright.
        getInVehicleTimer.Run(GetInDelay);
    }
    if (ragdolled || !modes) return;
    const bool standingReady = modes->Mode() == StreetVehicleMode::EmptyStanding && !getInVehicleTimer.InProgress();
    // The player has taken it: he is thrown off.
    const bool takenByPlayer = modes->Mode() == StreetVehicleMode::Player;
    if (!standingReady && !takenByPlayer) return;
    const Vehicles::VehicleComponents* current = driver.Vehicle();
    // The speed check applies only when the driver already has a vehicle; with none, Runnable
    // alone decides.
    if (!driver.Runnable(false) || (current && !current->OpenableVelocity())) return;
    // The follow order is ended before the ride begins, since the BeforeRun handler switches off
    // the agent.
    if (walker) walker->Stop();
    driver.Run(false, false, false);
}

}  // namespace App::AI

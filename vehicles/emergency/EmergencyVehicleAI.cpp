/*
 * Runs a cycle of search, drive, brake and exit from Update, paced by three timers. A found body
 * is kept in deathTarget, which steers the targeting, decides when to brake and is finally handed
 * to the driver's crew module. Derived classes supply the search, the distances and an optional
 * chase, which can start the braking without a body. Leaving AI mode silences the siren and makes
 * a new cycle possible.
 */
#include "vehicles/emergency/EmergencyVehicleAI.h"

#include "ai/modules/crews/CrewAIModule.h"
#include "ai/monitors/DeathEnemiesMonitor.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/SireneController.h"
#include "vehicles/traffic/ai/AIVehicleModesHandler.h"
#include "vehicles/traffic/ai/SkidBrake.h"
#include "vehicles/traffic/ai/TargettingVehicleController.h"

namespace App::Vehicles {

void EmergencyVehicleAI::OnCreate() {
    vehicleComponents = CustomKestruneExtensions::GetComponentSafe<VehicleComponents>(*this);
    vehicleModesHandler = CustomKestruneExtensions::GetComponentSafe<VehicleModesHandler>(*this);
    aiVehicleModesHandler = CustomKestruneExtensions::GetComponentInChildrenSafe<AIVehicleModesHandler>(*this, true);
    targettingVehicleController =
        CustomKestruneExtensions::GetComponentInChildrenSafe<TargettingVehicleController>(*this, true);
    skidBrake = CustomKestruneExtensions::GetComponentInChildrenSafe<SkidBrake>(*this, true);
    checkDeathsTimer.Run(FirstSearchDelay());
}

void EmergencyVehicleAI::FindServices() { deathEnemiesMonitor = ServiceLocator::Get<AI::DeathEnemiesMonitor>(); }

void EmergencyVehicleAI::Update() {
    if (!vehicleModesHandler || vehicleModesHandler->Mode() != VehicleMode::AI) {
        StopSiren();
        driverIsGettingOut = false;
        return;
    }
    // Holds everything until the mode check above has seen the vehicle leave AI mode.
    if (driverIsGettingOut) return;
    if (!servicesFound) {
        servicesFound = true;
        FindServices();
    }
    // If searches are not wanted while attending, the timer stays due, so a new search follows as
    // soon as the body is no longer valid.
    if (checkDeathsTimer.Done() && (SearchesWhileAttending() || !deathTarget.IsValid())) {
        checkDeathsTimer.Run(SearchInterval());
        SearchBody();
    }
    if (ShouldBrake()) Brake();
    if (getOutOffCarTimer.Done()) {
        getOutOffCarTimer.Stop();
        SendDriverOut();
    }
}

void EmergencyVehicleAI::SearchBody() {
    // A valid body is never swapped for another, even when a search comes due.
    if (deathTarget.IsValid() || !deathEnemiesMonitor) return;
    deathTarget = FindBody(*deathEnemiesMonitor, Transform().Position());
    if (deathTarget.IsValid()) {
        targettingActivated = true;
        if (targettingVehicleController) targettingVehicleController->SetTarget(deathTarget.TargetTransform());
        if (aiVehicleModesHandler) aiVehicleModesHandler->SetMode(AIVehicleMode::Target);
        brakeTimer.Run(ReachAllowance);
        // Cancels an exit still pending from a chase stop; the next braking starts the countdown
        // again.
        getOutOffCarTimer.Stop();
        StartSiren();
    } else if (targettingActivated) {
        LoseTrack();
    }
}

void EmergencyVehicleAI::LoseTrack() {
    if (aiVehicleModesHandler) aiVehicleModesHandler->SetMode(AIVehicleMode::Common);
    // During a chase the siren and a pending exit must survive the loss of the body.
    if (!ChaseHolds()) StopAttending();
}

void EmergencyVehicleAI::StopAttending() {
    brakeTimer.Stop();
    getOutOffCarTimer.Stop();
    StopSiren();
}

bool EmergencyVehicleAI::ShouldBrake() const {
    if (deathTarget.IsValid()) {
        const float distance = glm::distance(deathTarget.TargetTransform()->Position(), Transform().Position());
        // The Running test keeps Brake from restarting the exit countdown each frame, which would
        // never let it finish. With a brake distance of 17, a body at 16 m brakes the car at once;
        // one stuck at 30 m does so when the 12 seconds are over.
        if (brakeTimer.Done() || (!getOutOffCarTimer.Running() && distance < BrakeDistance())) return true;
    }
    return ChaseHolds() && !getOutOffCarTimer.Running();
}

void EmergencyVehicleAI::Brake() {
    // Stopped so that the used-up allowance does not trigger another braking.
    brakeTimer.Stop();
    if (skidBrake) skidBrake->ForceBrake(ForcedBrakeDuration);
    getOutOffCarTimer.Run(GetOutDelay);
    StartSiren();
}

void EmergencyVehicleAI::SendDriverOut() {
    if (!vehicleComponents || !vehicleComponents->driver) return;
    // The body may have become invalid during the countdown; without a chase the driver then stays
    // in.
    if (!deathTarget.IsValid() && !ChaseHolds()) return;
    driverIsGettingOut = true;
    Engine::GameObject& driver = vehicleComponents->driver->GameObject();
    // Must come before deathTarget is cleared, since it passes the body on.
    HandOver(driver);
    deathTarget.Clear();
    if (targettingVehicleController) targettingVehicleController->ClearTarget();
    if (AbstractVehicleDriver* getsOut = DriverComponent(driver)) getsOut->Stop();
    OnDriverSentOut(driver);
}

void EmergencyVehicleAI::HandOver(Engine::GameObject& driver) {
    AI::CrewAIModule* module = CrewModule(driver);
    if (!module) return;
    // After a pure chase stop there is no body, and the module learns only its vehicle.
    if (deathTarget.IsValid()) module->SetDeathTarget(deathTarget);
    // The traffic spawner seats a crew without naming its vehicle: the crew comes back to the one it left.
    if (!module->myVehicle) module->myVehicle = vehicleComponents;
}

AbstractVehicleDriver* EmergencyVehicleAI::DriverComponent(Engine::GameObject& driver) const {
    return CustomKestruneExtensions::GetComponentSafe<CarDriver>(driver);
}

void EmergencyVehicleAI::StartSiren() {
    if (sirene) sirene->Run();
}

void EmergencyVehicleAI::StopSiren() {
    // Update calls this every frame outside AI mode, hence the Running test.
    if (sirene && sirene->Running()) sirene->Stop();
}

}  // namespace App::Vehicles

/*
 * Each frame picks the customer's next step from whether his driver is running, whether the
 * mission under missionKey is current, and how far the player is from the vehicle. Waiting, he
 * follows the door handle or stands still; riding, he stays aboard until the destination. Letting
 * go clears the vehicle reference, and Update then does nothing more until another is set.
 */
#include "ai/modules/TaxiStopperAIModule.h"

#include <glm/geometric.hpp>

#include "ai/NavmeshWalker.h"
#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/missions/MissionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleHandleSensor.h"
#include "vehicles/jobs/TaxiSpot.h"
#include "vehicles/jobs/TaxiSpots.h"

namespace App::AI {

void TaxiStopperAIModule::OnCreate() {
    walker = CustomKestruneExtensions::GetComponentSafe<NavmeshWalker>(*this);
    const Engine::GameObject& root = ComponentsRoot().GameObject();
    carDriver = CustomKestruneExtensions::GetComponentSafe<Vehicles::CarDriver>(root);
    vehicleHandleSensor = CustomKestruneExtensions::GetComponentSafe<Vehicles::VehicleHandleSensor>(root);
}

// The services on the first ride, not when the human is made: pooled humans are made with the scene, maybe
// before its job services, and a service looked up too early is not found for the rest of the scene.
void TaxiStopperAIModule::FindServices() {
    if (servicesFound) return;
    servicesFound = true;
    if (Engine::GameObject* found = ServiceLocator::GetGameObject(Tags::Player)) player = &found->Transform();
    taxiSpots = ServiceLocator::Get<Vehicles::TaxiSpots>();
    missionManager = ServiceLocator::Get<GUI::MissionManager>();
}

void TaxiStopperAIModule::OnEnable() {
    if (vehicleHandleSensor) vehicleHandleSensor->SetTargetHandle(targetHandle.Get());
}

void TaxiStopperAIModule::OnDisable() {
    if (carDriver && carDriver->Running()) carDriver->Stop();
    if (walker) walker->Stop();
}

void TaxiStopperAIModule::ResetStates() {
    // Clearing carRigidbody is what idles Update; missionKey keeps its value.
    targetHandle = nullptr;
    carRigidbody = nullptr;
}

void TaxiStopperAIModule::Update() {
    FindServices();
    const Engine::Rigidbody* car = carRigidbody.Get();
    Vehicles::CarDriver* driver = carDriver.Get();
    if (!car || !driver || !player || !missionManager) return;
    // Measured from the vehicle, not the customer, so a player who walks away from it loses him
    // even while he rides.
    if (glm::distance(car->Transform().Position(), player->Position()) > PlayerReach) {
        LetGo();
        return;
    }
    // Boarding comes before the mission check; if the job is already over, a later frame finds him
    // riding without it and lets go.
    if (driver->Runnable(true)) {
        driver->Run(false, true, true);
        return;
    }
    const bool riding = driver->Running();
    const bool current = missionManager->CompareMission(missionKey);
    if (riding && current) {
        // The target must already be the destination, or a vehicle still standing at the pick-up
        // place would finish the job as soon as he boarded.
        if (taxiSpots && taxiSpots->TargetIsDestination() && NearTargetSpot(Transform().Position()) &&
            VehicleStands()) {
            driver->Stop();
            missionManager->FinishMission(missionKey, true);
        }
    } else if (riding || !current) {
        LetGo();
    } else if (NearTargetSpot(car->Transform().Position()) && VehicleStands()) {
        if (walker && !(walker->CompareCommand(this, NavmeshWalkerState::FollowTarget) &&
                        walker->TargetTransform() == targetHandle.Get()))
            walker->FollowTransform(this, targetHandle.Get(), NavmeshWalkerSpeed::Walk, 0.0f);
    } else if (walker) {
        // The vehicle is moving or too far from the place, so he stops instead of chasing it.
        walker->Stop();
    }
}

void TaxiStopperAIModule::LetGo() {
    if (carDriver && carDriver->Running()) carDriver->Stop();
    ResetStates();
}

bool TaxiStopperAIModule::NearTargetSpot(const glm::vec3& from) const {
    const Vehicles::TaxiSpot* spot = taxiSpots ? taxiSpots->TargetSpot() : nullptr;
    return spot && glm::distance(from, spot->Position()) < SpotReach;
}

bool TaxiStopperAIModule::VehicleStands() const {
    // The factor turns m/s into km/h: 1 m/s is 3.6 and counts as standing, 1.2 m/s is 4.32 and
    // does not.
    return carRigidbody && glm::length(carRigidbody->Velocity()) * 3.6f < StandingSpeed;
}

}  // namespace App::AI

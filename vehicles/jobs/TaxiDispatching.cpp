/*
 * Runs passenger jobs in two stages under one mission key. Update waits OfferDelay, then OfferJob
 * starts a mission and activates a waiting customer. Once a passenger is aboard, Update waits
 * DestinationDelay and SetDestination turns the same mission into a ride with its own text,
 * target, reward and time limit. The mission's end releases the target spot, and the stale key
 * makes Update begin the next wait.
 */
#include "vehicles/jobs/TaxiDispatching.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/missions/MissionManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/jobs/TaxiSpot.h"
#include "vehicles/jobs/TaxiSpots.h"

namespace App::Vehicles {

namespace {

struct JobLook {
    int offerText;
    int rideText;
    GUI::TargetCursorType cursor;
};

// Bus and taxi share the ride text; a value outside the listed types gets the taxi's look.
JobLook LookOf(TaxiType type) {
    switch (type) {
    case TaxiType::Ambulance: return {5012, 5010, GUI::TargetCursorType::Ambulance};
    case TaxiType::Bus: return {5018, 5011, GUI::TargetCursorType::BusStop};
    case TaxiType::Taxi: break;
    }
    return {5013, 5011, GUI::TargetCursorType::Taxi};
}

std::string Text(int id) { return LocalizationManager::Instance().GetText(id); }

}  // namespace

// Rounded up, so a begun 5 units counts in full: 301 gives 61, and 0 gives 0.
int TaxiDispatching::Reward(float distance) { return static_cast<int>(std::ceil(distance / 5.0f)); }

// A base of 30 s plus 30 s for each begun 125 units: 300 gives 2.4, rounded up to 3, so 120 s.
float TaxiDispatching::RideTime(float distance) { return 30.0f + 30.0f * std::ceil(distance / 100.0f * 0.8f); }

void TaxiDispatching::OnCreate() {
    vehicleModesHandler = CustomKestruneExtensions::GetComponentSafe<VehicleModesHandler>(*this);
    vehicleComponents = CustomKestruneExtensions::GetComponentSafe<VehicleComponents>(*this);
    _rigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(*this);
}

// The job's services when the player first drives: a vehicle in a scene without jobs never asks for them.
void TaxiDispatching::FindServices() {
    if (servicesFound) return;
    servicesFound = true;
    taxiSpots = ServiceLocator::Get<TaxiSpots>();
    missionManager = ServiceLocator::Get<GUI::MissionManager>();
}

void TaxiDispatching::Update() {
    if (!vehicleModesHandler) return;
    // Leaving the vehicle drops both waits, which start afresh when the player returns; the
    // mission itself is not ended here.
    if (vehicleModesHandler->Mode() != VehicleMode::Player) {
        orderTimer.Stop();
        setDestinationTimer.Stop();
        return;
    }
    FindServices();
    GUI::MissionManager* missions = missionManager.Get();
    if (!missions || !taxiSpots) return;
    if (orderTimer.Done()) {
        orderTimer.Stop();
        OfferJob();
    }
    // Read after OfferJob, so a new offer counts as current at once and a withdrawn one starts the
    // next wait in this same frame.
    const bool current = missions->CompareMission(missionKey);
    if (!current && !orderTimer.Running()) orderTimer.Run(OfferDelay);

    const TaxiSpot* target = taxiSpots->TargetSpot();
    // The isWaiter test limits this to the pick-up stage: a passenger aboard does not start the
    // timer when the target is no waiter.
    if (current && vehicleComponents && vehicleComponents->passenger && !orderTimer.Running() &&
        !setDestinationTimer.Running() && target && target->isWaiter)
        setDestinationTimer.Run(DestinationDelay);

    if (setDestinationTimer.Done()) {
        setDestinationTimer.Stop();
        SetDestination();
    }
}

void TaxiDispatching::OfferJob() {
    GUI::MissionManager& missions = *missionManager;
    const JobLook look = LookOf(type);
    TaxiSpots* spots = taxiSpots.Get();
    // The callback holds the spots and not this vehicle, so the target is released even if the
    // vehicle is gone by then.
    missionKey = missions.StartMission(Text(look.offerText), [spots = Engine::Ref<TaxiSpots>(spots)] {
        if (spots) spots->ReleaseTarget();
    });
    Engine::Transform* door = vehicleComponents ? vehicleComponents->passengerHandleTrigger.Get() : nullptr;
    const TaxiSpot* place = spots->ActivateRandomWaiter(missionKey, _rigidbody.Get(), door);
    if (!place) {
        // Nowhere to pick anybody up: the offer is withdrawn, and the next one comes after the usual wait.
        missions.FinishMission(missionKey, false);
        return;
    }
    missions.SetMapTarget(missionKey, place->Position(), look.cursor);
    missions.SetRemainTime(missionKey, PickUpTime);
}

void TaxiDispatching::SetDestination() {
    GUI::MissionManager& missions = *missionManager;
    const JobLook look = LookOf(type);
    // The job may have ended during the delay; a refused text stops here, before a destination is
    // activated.
    if (!missions.SetJobText(missionKey, Text(look.rideText))) return;
    // Read before the destination is activated, since reward and time are measured from the
    // pick-up spot; without one the vehicle's own position serves.
    const TaxiSpot* from = taxiSpots->TargetSpot();
    const glm::vec3 pickUp = from ? from->Position() : Transform().Position();
    const TaxiSpot* destination = taxiSpots->ActivateRandomDestination(type);
    if (!destination) {
        // The customer must not be set down where he got in for nothing: the ride fails and he gets out.
        missions.FinishMission(missionKey, false);
        return;
    }
    missions.SetMapTarget(missionKey, destination->Position(), look.cursor);
    const float distance = glm::distance(pickUp, destination->Position());
    missions.SetRewards(missionKey, Reward(distance));
    missions.SetRemainTime(missionKey, RideTime(distance));
}

}  // namespace App::Vehicles

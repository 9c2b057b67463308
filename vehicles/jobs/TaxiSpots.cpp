/*
 * Picks the places of the passenger jobs at random and keeps track of the one that is the running
 * job's target. A job asks for a pick-up place first and for a destination later; both requests
 * release the old target before they pick, so a failed pick leaves no target at all. The key given
 * with the pick-up place is kept and copied to the destination.
 */
#include "vehicles/jobs/TaxiSpots.h"

#include <glm/geometric.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/jobs/TaxiSpot.h"

namespace App::Vehicles {

namespace {
// Draws before the picks go on for as many more draws as there are places.
constexpr int FirstDraws = 5;
}  // namespace

bool TaxiSpots::TargetIsDestination() const { return targetSpot && !targetSpot->isWaiter; }

void TaxiSpots::OnCreate() {
    for (TaxiSpot* spot : GetComponentsInChildren<TaxiSpot>(true)) spots.emplace_back(spot);
}

// Every place waits switched off until a job makes it its target.
void TaxiSpots::Start() {
    for (const Engine::Ref<TaxiSpot>& spot : spots)
        if (spot) spot->SetEnabled(false);
    if (hospitalSpot) hospitalSpot->SetEnabled(false);
}

TaxiSpot* TaxiSpots::ActivateRandomWaiter(int key, Engine::Rigidbody* vehicleRigidbody, Engine::Transform* doorHandle) {
    ReleaseTarget();
    missionKey = key;
    TaxiSpot* spot = GetRandomSpot(MinimalDistance);
    if (!spot) return nullptr;
    // The place is filled in before SetTarget switches it on, because its Update hands the door,
    // body and key to the customer just once, when it places him.
    spot->isWaiter = true;
    spot->missionKey = key;
    spot->vehicleRigidbody = vehicleRigidbody;
    spot->doorHandle = doorHandle;
    SetTarget(spot);
    return spot;
}

TaxiSpot* TaxiSpots::ActivateRandomDestination(TaxiType type) {
    // A type that matches no case below would keep the old target as its destination.
    TaxiSpot* spot = targetSpot.Get();
    ReleaseTarget();
    switch (type) {
    case TaxiType::Taxi:
    case TaxiType::Bus: spot = GetRandomSpot(MinimalDistance); break;
    case TaxiType::Ambulance:
        spot = hospitalSpot.Get();
        if (!spot) Engine::Debug::LogError("The taxi spots have no hospital place for the ambulance.");
        break;
    }
    if (!spot) return nullptr;
    // The released pick-up place may be drawn again; cleared here, the flag keeps it from placing
    // another customer.
    spot->isWaiter = false;
    spot->missionKey = missionKey;
    SetTarget(spot);
    return spot;
}

void TaxiSpots::ReleaseTarget() {
    if (TaxiSpot* spot = targetSpot.Get()) spot->SetEnabled(false);
    targetSpot = nullptr;
}

TaxiSpot* TaxiSpots::GetRandomSpot(float minimalDistance) const {
    const int count = static_cast<int>(spots.size());
    if (count == 0) {
        Engine::Debug::LogError("The taxi spots have no place to pick.");
        return nullptr;
    }
    // Draws may repeat, so a suitable place can be missed: with 20 places, one of them far enough,
    // all 25 draws miss it about 28 % of the time.
    for (int draw = 0; draw < FirstDraws + count; ++draw) {
        TaxiSpot* spot = spots[static_cast<std::size_t>(Engine::Random::Range(0, count))].Get();
        if (spot && FarEnough(*spot, minimalDistance)) return spot;
    }
    Engine::Debug::LogWarning("No taxi place was found more than {0} m from the player.", minimalDistance);
    return nullptr;
}

void TaxiSpots::SetTarget(TaxiSpot* spot) {
    targetSpot = spot;
    spot->SetEnabled(true);
}

// The player is looked up when first needed: the places are part of the city, which is made before him.
bool TaxiSpots::FarEnough(const TaxiSpot& spot, float minimalDistance) const {
    if (!player)
        if (Engine::GameObject* found = ServiceLocator::GetGameObject(Tags::Player)) player = &found->Transform();
    // Without a player the distance is measured from this object instead.
    const glm::vec3 from = player ? player->Position() : Transform().Position();
    return glm::distance(spot.Position(), from) > minimalDistance;
}

}  // namespace App::Vehicles

/*
 * Keeps a car's place on the lane network, together with the lane counters that depend on it.
 * Connect puts the car on a lane; UpdateStates then measures what is left of the segment, steps to
 * the next segment or route once that is negative, draws the route to follow and reserves it near
 * the lane end. The speed and look-ahead queries work from this stored state, so the forward point
 * is only as fresh as the last update.
 */
#include "vehicles/traffic/RoadSeeker.h"

#include <algorithm>

#include "foundation/services/ServiceLocator.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/TrafficRoute.h"
#include "vehicles/traffic/VehiclesManager.h"

namespace App::Vehicles {

namespace {
// Within this distance of the lane end the next route is reserved.
constexpr float ReserveDistance = 20.0f;
constexpr float SharpCurveSpeedFactor = 0.75f;
// How far ahead the car in front is looked for.
constexpr float NextVehicleDistance = 30.0f;
}  // namespace

void RoadSeeker::OnCreate() { vehiclesManager = ServiceLocator::Get<VehiclesManager>(); }

void RoadSeeker::OnEnable() {
    // SetRoute counts nothing while the flag is off, so a route assigned before enabling is
    // counted here.
    counting = true;
    if (route) ++route->VehicleCount;
}

void RoadSeeker::Start() {
    if (!route) return;
    road = route->road;
    RefreshNext();
    if (roadSegment) seekProgress.UpdateStates(*roadSegment, *route, ReferencePosition());
}

void RoadSeeker::OnDisable() {
    if (!counting) return;
    if (route) --route->VehicleCount;
    // This must run before the flag is cleared, because the waiter count is given back only while
    // counting.
    ReleaseWaiterRoute();
    counting = false;
}

void RoadSeeker::OnDestroy() {
    if (vehiclesManager) vehiclesManager->Unregister(*this);
}

void RoadSeeker::ReleaseWaiterRoute() {
    if (waiterRoute && routeReservationEnabled && counting) --waiterRoute->WaiterCount;
    waiterRoute = nullptr;
}

void RoadSeeker::SetRoute(TrafficRoute* value) {
    // Leaving before joining means that setting the same route again keeps its count unchanged.
    if (route && counting) --route->VehicleCount;
    route = value;
    if (route && counting) ++route->VehicleCount;
}

void RoadSeeker::Connect(App::Vehicles::RoadSegment& segment, TrafficRoute& newRoute) {
    SetRoute(&newRoute);
    road = newRoute.road;
    roadSegment = &segment;
    UpdateStates();
}

glm::vec3 RoadSeeker::ReferencePosition() const {
    return referencePoint ? referencePoint->Position() : ComponentsRoot().Position();
}

glm::vec3 RoadSeeker::GetSegmentRemainDistance() const {
    if (!route || !roadSegment) return glm::vec3(0.0f);
    return route->GetSegmentRemainDistance(*roadSegment, ReferencePosition());
}

glm::vec3 RoadSeeker::UpdateStates() { return UpdateStates(GetSegmentRemainDistance()); }

glm::vec3 RoadSeeker::UpdateStates(glm::vec3 remain) {
    if (!route || !roadSegment) return remain;
    // Negative means past the lane end. One step is taken per call, so a car that jumped over
    // several segments catches up over several calls.
    if (remain.z < 0.0f) {
        App::Vehicles::RoadSegment* next = route->GetNextSegment(roadSegment.Get());
        if (!next && nextRoute) {
            SetRoute(nextRoute.Get());
            next = route->GetBeginSegment();
            road = route->road;
        }
        if (next) {
            roadSegment = next;
            remain = GetSegmentRemainDistance();
        }
        RefreshNext();
        // After a route change nextRoute already lies beyond the route just entered, so its
        // reservation ends here, after its VehicleCount has risen.
        if (waiterRoute && waiterRoute != nextRoute) ReleaseWaiterRoute();
    }
    // Reserves once per approach, on the last segment only. waiterRoute is recorded even with
    // reservations off, so that EnableRouteReservation can later add or take back exactly this one
    // count.
    if (counting && nextRoute && !waiterRoute && remain.z < ReserveDistance &&
        roadSegment.Get() == route->GetEndSegment()) {
        waiterRoute = nextRoute;
        if (routeReservationEnabled) ++waiterRoute->WaiterCount;
    }
    seekProgress.UpdateStates(*roadSegment, *route, ReferencePosition());
    return remain;
}

void RoadSeeker::RefreshNext() {
    nextRoadSegment = route ? route->GetNextSegment(roadSegment.Get()) : nullptr;
    nextRoute = nullptr;
    if (!route) return;
    // At a split the branch is drawn again on each refresh, so the choice may change from segment
    // to segment.
    int count = route->GetNextRouteCount();
    int index = count >= 2 ? Engine::Random::Range(0, count) : 0;
    if (count > 0) nextRoute = route->GetNextRoute(index);
    // On the last segment the upcoming one belongs to the next route. With no next route it stays
    // empty, and GetNextTresholdSpeed then returns 0.
    if (nextRoute && !nextRoadSegment) nextRoadSegment = nextRoute->GetBeginSegment();
}

void RoadSeeker::SetNextRoute(TrafficRoute* value) { nextRoute = value; }

void RoadSeeker::EnableRouteReservation(bool enable) {
    if (enable == routeReservationEnabled) return;
    routeReservationEnabled = enable;
    if (waiterRoute) waiterRoute->WaiterCount += enable ? 1 : -1;
}

float RoadSeeker::GetDistanceAngle(const glm::vec3& direction) const {
    if (!roadSegment || !route) return 0.0f;
    return route->GetDistanceAngle(*roadSegment, direction);
}

glm::vec3 RoadSeeker::GetDirectionDistance(const glm::vec3& forward) const {
    if (!roadSegment) return forward;
    return roadSegment->Transform().InverseTransformDirection(forward);
}

float RoadSeeker::GetTresholdSpeed(float maxSpeed) const {
    if (!roadSegment) return maxSpeed;
    float limit = roadSegment->maxSpeed;
    // A limit of 14 drops to 10.5 on a sharp curve.
    if (route && route->sharpCurved) limit *= SharpCurveSpeedFactor;
    return std::min(maxSpeed, limit);
}

float RoadSeeker::GetNextTresholdSpeed(float maxSpeed) const {
    if (!nextRoadSegment) return 0.0f;
    // Right of way matters only on the last segment; before that the next segment is still on this
    // route.
    if (nextRoute && route && roadSegment.Get() == route->GetEndSegment()) {
        if (!nextRoute->CanEnter()) return 0.0f;
        if (nextRoute->sharpCurved) return std::min(maxSpeed, SharpCurveSpeedFactor * nextRoadSegment->maxSpeed);
    }
    return std::min(maxSpeed, nextRoadSegment->maxSpeed);
}

glm::vec3 RoadSeeker::GetForwardPosition(float distance, TrafficRoute*& forwardRoute,
                                         App::Vehicles::RoadSegment*& forwardSegment) const {
    forwardRoute = route.Get();
    forwardSegment = roadSegment.Get();
    if (!route || !road) return ReferencePosition();
    // With a road of 100, a position of 90 and a distance of 25, ahead is 115, which becomes
    // position 15 on the next route.
    float ahead = GetSeekPosition() + distance;
    if (ahead > road->Length()) {
        if (!nextRoute) {
            forwardSegment = route->GetEndSegment();
            return route->GetEndPosition();
        }
        forwardRoute = nextRoute.Get();
        return nextRoute->GetPosition(ahead - road->Length(), forwardSegment);
    }
    return route->GetPosition(ahead, forwardSegment);
}

Engine::Transform* RoadSeeker::GetNextVehicle(RoadSeeker*& nextSeeker) const {
    nextSeeker = vehiclesManager ? vehiclesManager->GetNext(*this, NextVehicleDistance) : nullptr;
    return nextSeeker ? &nextSeeker->ComponentsRoot() : nullptr;
}

}  // namespace App::Vehicles

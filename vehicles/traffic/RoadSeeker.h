#pragma once

#include <glm/glm.hpp>

#include "ai/AbstractAIScript.h"
#include "platform/core/Object.h"
#include "vehicles/traffic/RoadSeekProgress.h"

namespace App::Vehicles {

class Road;
class RoadSegment;
class TrafficRoute;
class VehiclesManager;

// An AI car's place on the road network: its road, segment and lane, the lane it takes next and its progress.
// It keeps its lane's `VehicleCount` while enabled and, near the end of the lane, reserves the next one
// (its `WaiterCount`), which is how crossings get their right of way.
class RoadSeeker : public AI::AbstractAIScript {
public:
    // The point of the car measured against the lane; the car's root when not authored.
    Engine::Ref<Engine::Transform> referencePoint;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    App::Vehicles::Road* Road() const { return road.Get(); }
    App::Vehicles::RoadSegment* RoadSegment() const { return roadSegment.Get(); }
    TrafficRoute* Route() const { return route.Get(); }
    TrafficRoute* NextRoute() const { return nextRoute.Get(); }
    void SetNextRoute(TrafficRoute* value);
    App::Vehicles::RoadSegment* NextRoadSegment() const { return nextRoadSegment.Get(); }
    // The route this car has reserved as a waiter, or none.
    TrafficRoute* WaiterRoute() const { return waiterRoute.Get(); }
    bool RouteReservationEnabled() const { return routeReservationEnabled; }
    void SetRouteReservationEnabled(bool value) { EnableRouteReservation(value); }
    void EnableRouteReservation(bool enable);

    // Places the car on a lane, moving the lane counter from its old route to the new one.
    void Connect(App::Vehicles::RoadSegment& segment, TrafficRoute& newRoute);
    // Advances segment and route past a lane end and keeps the reservation; returns the remain vector
    // valid after the advance (see `GetSegmentRemainDistance`).
    glm::vec3 UpdateStates();
    glm::vec3 UpdateStates(glm::vec3 segmentRemainDistance);
    // The reference point in the lane's frame on the current segment: x sideways from the lane centre
    // (positive right), z still to drive on this segment.
    glm::vec3 GetSegmentRemainDistance() const;
    float GetSeekPosition() const { return seekProgress.Position(); }
    // Signed heading error in degrees against the direction of travel, positive to the right; 0 off the road.
    float GetDistanceAngle(const glm::vec3& direction) const;
    glm::vec3 GetDirectionDistance(const glm::vec3& forward) const;
    // The speed limit here, and the one to reach before the next segment (0 when the next route may not be
    // entered now).
    float GetTresholdSpeed(float maxSpeed) const;
    float GetNextTresholdSpeed(float maxSpeed) const;
    // The lane point `distance` metres ahead, into the next route past the road's end.
    glm::vec3 GetForwardPosition(float distance, TrafficRoute*& forwardRoute,
                                 App::Vehicles::RoadSegment*& forwardSegment) const;
    // The car ahead within 30 m (its root), with its seeker; none when there is none.
    Engine::Transform* GetNextVehicle(RoadSeeker*& nextSeeker) const;

    // The enable callback has run and the disable callback has not since: only then does it count.
    bool Counting() const { return counting; }

private:
    void RefreshNext();
    void SetRoute(TrafficRoute* value);
    void ReleaseWaiterRoute();
    glm::vec3 ReferencePosition() const;

    Engine::Ref<App::Vehicles::Road> road;
    Engine::Ref<App::Vehicles::RoadSegment> roadSegment;
    Engine::Ref<TrafficRoute> route;
    Engine::Ref<VehiclesManager> vehiclesManager;
    Engine::Ref<App::Vehicles::RoadSegment> nextRoadSegment;
    Engine::Ref<TrafficRoute> nextRoute;
    Engine::Ref<TrafficRoute> waiterRoute;
    RoadSeekProgress seekProgress;
    bool routeReservationEnabled = true;
    bool counting = false;
};

}  // namespace App::Vehicles

#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "vehicles/traffic/TrafficRoutePolarity.h"

namespace App::Vehicles {

class Road;
class RoadSegment;
class RouteConnector;

// One lane of a road: a direction of travel along its segment chain at a sideways offset from the axis. The
// counters are written by the cars' road seekers and read here for the right of way at crossings.
class TrafficRoute : public Engine::Behaviour {
public:
    // AI cars whose enabled road seeker is on this route.
    int VehicleCount = 0;
    // AI cars that reserved this route as their next one and have not yet entered it.
    int WaiterCount = 0;
    // Entering is allowed only while each of these has no car on it...
    std::vector<Engine::Ref<TrafficRoute>> mustBeEmptyRoutes;
    // ...and each of these has no car waiting to enter it.
    std::vector<Engine::Ref<TrafficRoute>> noWaiterRoutes;
    TrafficRoutePolarity polarity = TrafficRoutePolarity::Positive;
    // A sharp turn: cars keep to 0.75 of the segment limit on it and when entering it.
    bool sharpCurved = false;
    // Sideways offset from the segment axis along each segment's right axis (negative = left).
    float offset = 0.0f;
    Engine::Ref<App::Vehicles::Road> road;
    Engine::Ref<RouteConnector> beginConnector;
    Engine::Ref<RouteConnector> endConnector;

    RoadSegment* GetBeginSegment() const;
    RoadSegment* GetEndSegment() const;
    // The segment after the given one in the direction of travel, or none at the route's end.
    RoadSegment* GetNextSegment(const RoadSegment* segment) const;

    int GetNextRouteCount() const;
    TrafficRoute* GetNextRoute(int index) const;
    // The right of way: no car on the must-be-empty routes and none waiting for the no-waiter routes.
    bool CanEnter() const;

    // The position in the lane's frame on the segment: x the sideways distance from the lane centre (positive
    // to the right of the direction of travel), y the height, z the distance still to drive on this segment
    // (negative once past its lane end).
    glm::vec3 GetSegmentRemainDistance(const RoadSegment& segment, const glm::vec3& position) const;
    // Signed heading error in degrees of the direction against the direction of travel, positive to the right.
    float GetDistanceAngle(const RoadSegment& segment, const glm::vec3& direction) const;
    // The lane's two ends, with the joint corrections applied.
    glm::vec3 GetBeginPosition() const;
    glm::vec3 GetEndPosition() const;
    // The lane point at a route position (distance along the road in the direction of travel); beyond the road
    // it continues along the stopping segment. Joint corrections are not applied.
    glm::vec3 GetPosition(float position, RoadSegment*& segment) const;
    // The lane point nearest to the reference position, with its segment.
    glm::vec3 GetClosestPosition(const glm::vec3& referencePosition, RoadSegment*& segment) const;
    // position1 - position2 in the segment's frame, turned to the direction of travel (z > 0: position1 ahead).
    glm::vec3 GetRelativeDistance(const RoadSegment& segment, const glm::vec3& position1,
                                  const glm::vec3& position2) const;

    bool IsPositive() const { return polarity == TrafficRoutePolarity::Positive; }
};

}  // namespace App::Vehicles

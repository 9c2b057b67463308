/*
 * Works out a lane's geometry, its continuations and its right of way. A positive lane follows the
 * segment chain and the forward axis; otherwise the same chain is walked backwards, so most
 * calculations have two mirrored branches that must change together. Route positions rest on the
 * lengths before and after each segment, which have to be set on the segments first.
 */
#include "vehicles/traffic/TrafficRoute.h"

#include <limits>

#include <glm/gtx/vector_angle.hpp>

#include "platform/core/Transform.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/RouteConnector.h"

namespace App::Vehicles {

RoadSegment* TrafficRoute::GetBeginSegment() const {
    return IsPositive() ? road->firstRoadSegment.Get() : road->lastRoadSegment.Get();
}

RoadSegment* TrafficRoute::GetEndSegment() const {
    return IsPositive() ? road->lastRoadSegment.Get() : road->firstRoadSegment.Get();
}

RoadSegment* TrafficRoute::GetNextSegment(const RoadSegment* segment) const {
    if (!segment) return nullptr;
    return IsPositive() ? segment->nextSegment.Get() : segment->previousSegment.Get();
}

int TrafficRoute::GetNextRouteCount() const {
    if (!endConnector) return 0;
    if (endConnector->motherRoute == this) return static_cast<int>(endConnector->childRoutes.size());
    // A route that is not the mother has one continuation, the mother. It counts as 1 even when
    // motherRoute is unset, so callers must accept null from GetNextRoute.
    return 1;
}

TrafficRoute* TrafficRoute::GetNextRoute(int index) const {
    if (!endConnector) return nullptr;
    if (endConnector->motherRoute == this) {
        const auto& children = endConnector->childRoutes;
        return index >= 0 && index < static_cast<int>(children.size()) ? children[index].Get() : nullptr;
    }
    return endConnector->motherRoute.Get();
}

bool TrafficRoute::CanEnter() const {
    // Unset entries are skipped, and with both lists empty the route can be entered at any time.
    for (const auto& other : mustBeEmptyRoutes)
        if (other && other->VehicleCount > 0) return false;
    for (const auto& other : noWaiterRoutes)
        if (other && other->WaiterCount > 0) return false;
    return true;
}

glm::vec3 TrafficRoute::GetSegmentRemainDistance(const RoadSegment& segment, const glm::vec3& position) const {
    glm::vec3 local = segment.GetDistance(position);
    float sideways = local.x - offset;
    // The joint correction moves the lane end: length 50, z 47, endTangent 0.5 and offset 2 leave
    // 2, not 3.
    if (IsPositive()) return {sideways, local.y, segment.Length() - local.z - segment.endTangent * offset};
    // Driving against the axis swaps left and right, and the lane ends at the segment's beginning
    // joint.
    return {-sideways, local.y, local.z + segment.beginTangent * offset};
}

float TrafficRoute::GetDistanceAngle(const RoadSegment& segment, const glm::vec3& direction) const {
    glm::vec3 local = segment.Transform().InverseTransformDirection(direction);
    // A zero vector cannot be normalized, so it counts as no error.
    if (glm::length(local) <= 0.0f) return 0.0f;
    float angle = glm::degrees(glm::angle(glm::vec3(0.0f, 0.0f, 1.0f), glm::normalize(local)));
    // The angle has no sign of its own. Against the axis, a direction 170 degrees from forward
    // becomes -10, and the sign of x then selects the side.
    if (!IsPositive()) angle -= 180.0f;
    return local.x < 0.0f ? -angle : angle;
}

glm::vec3 TrafficRoute::GetBeginPosition() const {
    const RoadSegment& begin = *GetBeginSegment();
    const Engine::Transform& frame = begin.Transform();
    if (IsPositive())
        return frame.Position() + frame.Right() * offset - frame.Forward() * begin.beginTangent * offset;
    // A lane against the axis begins at the far end of its segment, so the end joint applies.
    return begin.GetEndPosition() + frame.Right() * offset - frame.Forward() * begin.endTangent * offset;
}

glm::vec3 TrafficRoute::GetEndPosition() const {
    const RoadSegment& end = *GetEndSegment();
    const Engine::Transform& frame = end.Transform();
    if (IsPositive())
        return end.GetEndPosition() + frame.Right() * offset - frame.Forward() * end.endTangent * offset;
    return frame.Position() + frame.Right() * offset - frame.Forward() * end.beginTangent * offset;
}

glm::vec3 TrafficRoute::GetPosition(float position, RoadSegment*& segment) const {
    float local = 0.0f;
    if (IsPositive()) {
        segment = road->firstRoadSegment.Get();
        // With segments of 40 and 60, position 55 passes the first and gives local 15 on the
        // second. A position exactly on a joint belongs to the later segment.
        while (position >= segment->Length() + segment->PreviousLength() && segment->nextSegment)
            segment = segment->nextSegment.Get();
        local = position - segment->PreviousLength();
    } else {
        segment = road->lastRoadSegment.Get();
        while (position >= segment->Length() + segment->NextLength() && segment->previousSegment)
            segment = segment->previousSegment.Get();
        // Local z falls as the car advances: on the same road, position 70 reaches the 40 segment
        // with 60 behind it, giving 40 - 70 + 60 = 30.
        local = segment->Length() - position + segment->NextLength();
    }
    const Engine::Transform& frame = segment->Transform();
    return frame.Position() + frame.Forward() * local + frame.Right() * offset;
}

glm::vec3 TrafficRoute::GetClosestPosition(const glm::vec3& referencePosition, RoadSegment*& segment) const {
    segment = nullptr;
    glm::vec3 closest{0.0f};
    float best = std::numeric_limits<float>::max();
    for (RoadSegment* candidate = road->firstRoadSegment.Get(); candidate; candidate = candidate->nextSegment.Get()) {
        glm::vec3 point = candidate->GetClosestPosition(referencePosition);
        float distance = glm::distance(point, referencePosition);
        // On a tie the earlier segment in the chain is kept.
        if (distance < best) {
            best = distance;
            closest = point;
            segment = candidate;
        }
    }
    if (!segment) return closest;
    // Segments are compared by their axis points and the offset is added afterwards, so it has no
    // influence on which segment is chosen.
    return closest + segment->Transform().Right() * offset;
}

glm::vec3 TrafficRoute::GetRelativeDistance(const RoadSegment& segment, const glm::vec3& position1,
                                            const glm::vec3& position2) const {
    // Only the difference is turned into the frame, so the segment's own position does not matter.
    // Local z of 12 and 20 give -8, which becomes 8 against the axis: position1 is ahead.
    glm::vec3 relative = segment.Transform().InverseTransformDirection(position1 - position2);
    return IsPositive() ? relative : -relative;
}

}  // namespace App::Vehicles

/*
 * Measures a straight road piece and projects world positions onto its axis.
 */
#include "vehicles/traffic/RoadSegment.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace App::Vehicles {

void RoadSegment::OnCreate() { UpdateGeometry(); }

void RoadSegment::UpdateGeometry() {
    // Facing the next segment makes local z run along the road, which the distance calculations
    // rely on.
    if (nextSegment) Transform().LookAt(nextSegment->Transform().Position());
    length = glm::distance(Transform().Position(), GetEndPosition());
}

glm::vec3 RoadSegment::GetEndPosition() const {
    if (nextSegment) return nextSegment->Transform().Position();
    return Transform().TransformPoint(endPoint);
}

glm::vec3 RoadSegment::GetDistance(const glm::vec3& position) const {
    return Transform().InverseTransformPoint(position);
}

glm::vec3 RoadSegment::GetClosestPosition(const glm::vec3& position) const {
    // Clamping puts positions before or beyond the segment on its nearer end.
    float along = std::clamp(GetDistance(position).z, 0.0f, length);
    return Transform().Position() + Transform().Forward() * along;
}

}  // namespace App::Vehicles

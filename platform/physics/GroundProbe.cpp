/*
 * Finds the ground under a point by sweeping a sphere down and describing the first hit that is
 * not on the caller's own body. The hit's normal then decides the slope angle and whether it is
 * walkable.
 */
#include "platform/physics/GroundProbe.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Engine {

void GroundProbe::SetRadius(float value) {
    // Written as a negated test so that NaN is refused too.
    if (!(value > 0.0f)) throw std::invalid_argument("A ground probe's radius must be more than zero.");
    radius = value;
}

void GroundProbe::SetReach(float value) {
    if (!(value > 0.0f)) throw std::invalid_argument("A ground probe's reach must be more than zero.");
    reach = value;
}

void GroundProbe::SetSlopeLimit(float degrees) {
    if (degrees < 0.0f || degrees > 90.0f) throw std::invalid_argument("A slope limit is between 0 and 90 degrees.");
    slopeLimit = degrees;
}

GroundInfo GroundProbe::Probe(const glm::vec3& origin, const Rigidbody* ownBody) const {
    GroundInfo info;
    for (const RaycastHit& hit :
         Physics::SphereCastAll(origin, radius, glm::vec3(0, -1, 0), reach, layerMask, QueryTriggerInteraction::Ignore)) {
        if (ownBody && hit.rigidbody == ownBody) continue;
        info.touching = true;
        info.point = hit.point;
        info.distance = hit.distance;
        info.collider = hit.collider;
        // A probe that starts inside the ground reports the cast's own normal: read the real one with a ray.
        info.normal = hit.normal;
        if (hit.distance == 0.0f) {
            RaycastHit below;
            // The ray runs reach + radius because the sphere's lowest point gets that far: 0.3 +
            // 0.25 = 0.55 by default.
            if (Physics::Raycast(origin, glm::vec3(0, -1, 0), below, reach + radius, layerMask, QueryTriggerInteraction::Ignore) &&
                below.rigidbody != ownBody)
                info.normal = below.normal;
            else
                info.normal = glm::vec3(0, 1, 0);
        }
        // Rounding can leave y just above 1, where acos would give NaN.
        float cosine = std::clamp(info.normal.y, -1.0f, 1.0f);
        info.slopeAngle = std::acos(cosine) * 180.0f / 3.14159265f;
        // The 0.01 degree slack keeps a slope built exactly at the limit walkable despite
        // rounding.
        info.walkable = info.slopeAngle <= slopeLimit + 0.01f;
        break;
    }
    return info;
}

}  // namespace Engine

#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::Vehicles {

class Road;

// One straight piece of a road: it runs from its transform's position along its forward axis to the next
// segment's position (or to `endPoint` for the last one). The lanes (`TrafficRoute`) lie beside its axis.
class RoadSegment : public Engine::Behaviour {
public:
    // Debug-drawing height above the road.
    static constexpr float GizmosYOffset = 0.1f;

    // Speed limit on this segment (m/s).
    float maxSpeed = 14.0f;
    Engine::Ref<RoadSegment> previousSegment;
    Engine::Ref<RoadSegment> nextSegment;
    // End of the last segment, local to it; read only when there is no next segment.
    glm::vec3 endPoint{0.0f, 0.0f, 10.0f};
    Engine::Ref<App::Vehicles::Road> road;
    // Joint corrections: a lane of offset o starts at local z = -beginTangent x o and ends at
    // z = Length - endTangent x o, so that lanes of a corner meet without overlapping.
    float beginTangent = 0.0f;
    float endTangent = 0.0f;

    // Turns the segment toward its next one and measures it, so that the road's set-up finds the lengths.
    void OnCreate() override;

    float Length() const { return length; }
    float PreviousLength() const { return previousLength; }
    void SetPreviousLength(float value) { previousLength = value; }
    float NextLength() const { return nextLength; }
    void SetNextLength(float value) { nextLength = value; }

    // The next segment's position, or `endPoint` in world space for the last segment.
    glm::vec3 GetEndPosition() const;
    // The position in the segment's local frame.
    glm::vec3 GetDistance(const glm::vec3& position) const;
    // The point of the segment's axis nearest to the position.
    glm::vec3 GetClosestPosition(const glm::vec3& position) const;

    // Measures the segment again; the set-up does it, and so may a builder that moved the segment after.
    void UpdateGeometry();

private:
    float length = 0.0f;
    float previousLength = 0.0f;
    float nextLength = 0.0f;
};

}  // namespace App::Vehicles

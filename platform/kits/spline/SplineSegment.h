#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class SplinePath;

// The stretch of a path between two neighbouring control points. Positions and directions are in world space.
class SplineSegment {
public:
    std::size_t Index() const { return index; }
    // Metres along the curve.
    float Length() const { return length; }
    glm::vec3 StartPosition() const;
    glm::vec3 EndPosition() const;
    // fraction 0..1 of the segment's length (clamped).
    glm::vec3 PositionAt(float fraction) const;
    glm::vec3 DirectionAt(float fraction) const;
    // The control points' values, linearly from the segment's start point to its end point.
    glm::vec3 UserValue0At(float fraction) const;
    glm::vec3 UserValue1At(float fraction) const;

private:
    friend class SplinePath;
    // Curve parameter 0..1 at that share of the segment's length.
    float ParameterAt(float fraction) const;
    glm::vec3 LocalPositionAtParameter(float t) const;
    glm::vec3 LocalTangentAtParameter(float t) const;

    const SplinePath* path = nullptr;
    std::size_t index = 0;
    // Cubic Hermite data in the path's frame.
    glm::vec3 p0{0.0f}, p1{0.0f}, m0{0.0f}, m1{0.0f};
    glm::vec3 up0{0.0f, 1.0f, 0.0f}, up1{0.0f, 1.0f, 0.0f};
    glm::vec3 value0Start{0.0f}, value0End{0.0f}, value1Start{0.0f}, value1End{0.0f};
    float length = 0.0f;
    // Cumulative arc length at evenly spaced parameters, for even speed along the curve.
    std::vector<float> arcTable;
};

}  // namespace Engine

/*
 * Evaluates one stretch of a path at a fraction of its length. The fraction is first turned into a
 * curve parameter through the arc-length table, then the cubic is evaluated in the path's frame
 * and the result is taken to world space by the path's transform. The path fills in all the data
 * when it builds its curve, and positions and directions need its back pointer to be set.
 */
#include "platform/kits/spline/SplineSegment.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/kits/spline/SplinePath.h"
#include "platform/math/Mathf.h"

namespace Engine {

glm::vec3 SplineSegment::StartPosition() const { return PositionAt(0.0f); }

glm::vec3 SplineSegment::EndPosition() const { return PositionAt(1.0f); }

glm::vec3 SplineSegment::PositionAt(float fraction) const {
    return path->Transform().TransformPoint(LocalPositionAtParameter(ParameterAt(fraction)));
}

glm::vec3 SplineSegment::DirectionAt(float fraction) const {
    // The derivative's length depends on the point spacing, so it is normalised below; where it is
    // zero, the path's forward stands in.
    const glm::vec3 tangent = path->Transform().TransformDirection(LocalTangentAtParameter(ParameterAt(fraction)));
    const float size = glm::length(tangent);
    return size > 0.0f ? tangent / size : path->Transform().Forward();
}

glm::vec3 SplineSegment::UserValue0At(float fraction) const {
    // Blended by share of length, not by curve parameter: going from 10 to 20, a quarter of the
    // way in metres gives 12.5.
    return Mathf::Lerp(value0Start, value0End, Mathf::Clamp01(fraction));
}

glm::vec3 SplineSegment::UserValue1At(float fraction) const {
    return Mathf::Lerp(value1Start, value1End, Mathf::Clamp01(fraction));
}

float SplineSegment::ParameterAt(float fraction) const {
    const float target = Mathf::Clamp01(fraction) * length;
    // A segment without length has nothing to look up, so the fraction itself serves as the
    // parameter.
    if (length <= 0.0f || arcTable.size() < 2) return Mathf::Clamp01(fraction);
    // The table is increasing: find the sample interval holding the target and interpolate inside it.
    const auto upper = std::lower_bound(arcTable.begin(), arcTable.end(), target);
    if (upper == arcTable.begin()) return 0.0f;
    if (upper == arcTable.end()) return 1.0f;
    const std::size_t i = static_cast<std::size_t>(upper - arcTable.begin());
    const float before = arcTable[i - 1];
    const float share = *upper > before ? (target - before) / (*upper - before) : 0.0f;
    const float step = 1.0f / static_cast<float>(arcTable.size() - 1);
    // For a table of 0, 1, 4 and fraction 0.5, the target is 2, between entries 1 and 2: share
    // 1/3, step 0.5, parameter (1 + 1/3) * 0.5 = 0.67.
    return (static_cast<float>(i - 1) + share) * step;
}

glm::vec3 SplineSegment::LocalPositionAtParameter(float t) const {
    const float t2 = t * t, t3 = t2 * t;
    // The weights of p0, m0, p1 and m1 are 1, 0, 0, 0 at t = 0 and 0, 0, 1, 0 at t = 1, so the
    // ends are met exactly; at 0.5 they are 0.5, 0.125, 0.5, -0.125.
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * p0 + (t3 - 2.0f * t2 + t) * m0 + (-2.0f * t3 + 3.0f * t2) * p1 +
           (t3 - t2) * m1;
}

glm::vec3 SplineSegment::LocalTangentAtParameter(float t) const {
    const float t2 = t * t;
    // The derivative of the position by t: m0 at t = 0 and m1 at t = 1. It must change together
    // with the cubic above.
    return (6.0f * t2 - 6.0f * t) * p0 + (3.0f * t2 - 4.0f * t + 1.0f) * m0 + (-6.0f * t2 + 6.0f * t) * p1 +
           (3.0f * t2 - 2.0f * t) * m1;
}

}  // namespace Engine

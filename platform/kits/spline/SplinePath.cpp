/*
 * Builds a smooth curve from child control points and answers queries on it by distance or by
 * fraction of its length. The curve is a cache in the path's local frame: the first query after an
 * invalidation fills it, and later ones reuse it. Fraction queries are scaled to a distance, which
 * is then located by walking the segments. Since a rebuild refills the same vectors, segment
 * pointers and references handed out earlier must not be kept across one.
 */
#include "platform/kits/spline/SplinePath.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace Engine {

namespace {

// Samples per segment for its arc-length table: enough that even speed along a city-sized curve is within
// centimetres.
constexpr int ArcSamples = 32;

}  // namespace

// Only the closed flag is carried over. Copied segments would still point back at the other path
// and use its transform.
SplinePath::SplinePath(const SplinePath& other) : Component(other), closed(other.closed) {}

// Closing changes both the number of segments and the end tangents, so the whole curve is dropped
// and built again on the next query.
void SplinePath::SetClosed(bool value) {
    closed = value;
    built = false;
}

void SplinePath::Rebuild() { built = false; }

const std::vector<SplineControlPoint*>& SplinePath::ControlPoints() const {
    EnsureBuilt();
    return points;
}

const std::vector<SplineSegment>& SplinePath::Segments() const {
    EnsureBuilt();
    return segments;
}

float SplinePath::Length() const {
    EnsureBuilt();
    return length;
}

void SplinePath::EnsureBuilt() const {
    if (built) return;
    // Set before the early return below, so a path with too few points is not searched again on
    // every query.
    built = true;
    points.clear();
    segments.clear();
    length = 0.0f;
    const Engine::Transform& self = Transform();
    // The points in sibling order, each found on its own child: a point's own children are not points.
    for (const Engine::Transform* child : self.Children())
        if (auto* point = child->GameObject().GetComponent<SplineControlPoint>()) points.push_back(point);
    const std::size_t count = points.size();
    if (count < 2) return;

    std::vector<glm::vec3> at(count), up(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Engine::Transform& point = points[i]->Transform();
        // Local coordinates let the path's object move or turn without a rebuild.
        at[i] = self.InverseTransformPoint(point.Position());
        up[i] = self.InverseTransformDirection(point.Up());
    }
    // Catmull-Rom tangents; an open path's ends mirror their neighbour so the curve leaves straight.
    auto neighbour = [&](std::ptrdiff_t i) -> glm::vec3 {
        const auto n = static_cast<std::ptrdiff_t>(count);
        // The remainder of a negative number is negative in C++, hence the second step: for i = -1
        // and n = 4, (-1 + 4) % 4 = 3, the last point.
        if (closed) return at[static_cast<std::size_t>(((i % n) + n) % n)];
        // With points at 0 and 3 the mirrored one is -3, so the start tangent is 0.5 * (3 - -3) =
        // 3, exactly the step to the next point.
        if (i < 0) return 2.0f * at[0] - at[1];
        if (i >= n) return 2.0f * at[count - 1] - at[count - 2];
        return at[static_cast<std::size_t>(i)];
    };
    // Four points give 4 segments when closed and 3 when open.
    const std::size_t segmentCount = closed ? count : count - 1;
    segments.resize(segmentCount);
    for (std::size_t i = 0; i < segmentCount; ++i) {
        const std::size_t next = (i + 1) % count;
        const auto s = static_cast<std::ptrdiff_t>(i);
        SplineSegment& segment = segments[i];
        segment.path = this;
        segment.index = i;
        segment.p0 = at[i];
        segment.p1 = at[next];
        segment.m0 = 0.5f * (neighbour(s + 1) - neighbour(s - 1));
        // Equal to the next segment's m0, which is what makes the curve pass through the shared
        // point without a kink.
        segment.m1 = 0.5f * (neighbour(s + 2) - neighbour(s));
        segment.up0 = up[i];
        segment.up1 = up[next];
        segment.value0Start = points[i]->userValue0;
        segment.value0End = points[next]->userValue0;
        segment.value1Start = points[i]->userValue1;
        segment.value1End = points[next]->userValue1;
        // Entry k holds the length from the start up to parameter k / ArcSamples, summed from
        // straight chords. Entry 0 stays 0, so there is one entry more than there are sample
        // steps.
        segment.arcTable.assign(ArcSamples + 1, 0.0f);
        glm::vec3 previous = segment.p0;
        for (int k = 1; k <= ArcSamples; ++k) {
            const glm::vec3 sample = segment.LocalPositionAtParameter(static_cast<float>(k) / ArcSamples);
            segment.arcTable[static_cast<std::size_t>(k)] =
                segment.arcTable[static_cast<std::size_t>(k - 1)] + glm::length(sample - previous);
            previous = sample;
        }
        segment.length = segment.arcTable.back();
        length += segment.length;
    }
}

// Reads the cached length as it is, so the curve must have been built before the call.
float SplinePath::Wrap(float distance) const {
    if (closed && length > 0.0f) return Mathf::Repeat(distance, length);
    return Mathf::Clamp(distance, 0.0f, length);
}

const SplineSegment* SplinePath::SegmentAtDistance(float distance, float& fractionInSegment) const {
    EnsureBuilt();
    fractionInSegment = 0.0f;
    if (segments.empty()) return nullptr;
    float left = Wrap(distance);
    for (const SplineSegment& segment : segments) {
        // With segments of 10 and 20, distance 15 leaves 5 in the second, a fraction of 0.25;
        // distance 10 exactly is the end of the first. The last segment takes whatever is left, so
        // rounding in the subtractions cannot run off the end.
        if (left <= segment.length || &segment == &segments.back()) {
            fractionInSegment = segment.length > 0.0f ? Mathf::Clamp01(left / segment.length) : 1.0f;
            return &segment;
        }
        left -= segment.length;
    }
    return nullptr;
}

glm::vec3 SplinePath::PositionAtDistance(float distance) const {
    float fraction = 0.0f;
    const SplineSegment* segment = SegmentAtDistance(distance, fraction);
    return segment ? segment->PositionAt(fraction) : Transform().Position();
}

glm::vec3 SplinePath::DirectionAtDistance(float distance) const {
    float fraction = 0.0f;
    const SplineSegment* segment = SegmentAtDistance(distance, fraction);
    return segment ? segment->DirectionAt(fraction) : Transform().Forward();
}

// On a closed path, fraction 1 wraps to distance 0, which is the same place.
glm::vec3 SplinePath::PositionAt(float fraction) const { return PositionAtDistance(fraction * Length()); }

glm::quat SplinePath::OrientationAt(float fraction) const {
    // The local orientation is applied first and the path's own rotation after it, matching the
    // frame the curve is stored in.
    return Transform().Rotation() * LocalOrientationAtDistance(fraction * Length());
}

glm::quat SplinePath::LocalOrientationAtDistance(float distance) const {
    float fraction = 0.0f;
    const SplineSegment* segment = SegmentAtDistance(distance, fraction);
    if (!segment) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const float t = segment->ParameterAt(fraction);
    const glm::vec3 tangent = segment->LocalTangentAtParameter(t);
    glm::vec3 up = Mathf::Lerp(segment->up0, segment->up1, fraction);
    // Opposite up directions cancel halfway between their points, which would leave no up at all.
    if (glm::length(up) <= 0.0f) up = {0.0f, 1.0f, 0.0f};
    // The tangent can vanish, for example at the points of a closed path with only two; the result
    // is then the path's own rotation.
    return glm::length(tangent) > 0.0f ? Mathf::LookRotation(tangent, up) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace Engine

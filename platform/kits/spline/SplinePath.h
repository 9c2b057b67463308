#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/kits/spline/SplineControlPoint.h"
#include "platform/kits/spline/SplineSegment.h"

namespace Engine {

// A smooth curve through the control points below its object, in sibling order (a Catmull-Rom curve, so it
// passes through every point). A closed path joins the last point back to the first. The curve is taken from
// the points when first asked, in the path's own frame, so it moves with the path's object; after moving the
// points themselves, call Rebuild.
class SplinePath : public Component {
public:
    SplinePath() = default;
    // A copy takes its own curve from its own points.
    SplinePath(const SplinePath& other);

    bool Closed() const { return closed; }
    void SetClosed(bool value);

    // The points and the segments between them; fewer than two points give no segments.
    const std::vector<SplineControlPoint*>& ControlPoints() const;
    const std::vector<SplineSegment>& Segments() const;
    float Length() const;

    // By distance along the path in metres, clamped to 0..Length (wrapped on a closed path).
    glm::vec3 PositionAtDistance(float distance) const;
    glm::vec3 DirectionAtDistance(float distance) const;
    // By whole-path fraction 0..1 (of the length). The orientation looks along the path with the control
    // points' up directions interpolated as its up, so tilting a point banks the path there.
    glm::vec3 PositionAt(float fraction) const;
    glm::quat OrientationAt(float fraction) const;
    // The segment holding that distance and the fraction within it; null without segments.
    const SplineSegment* SegmentAtDistance(float distance, float& fractionInSegment) const;

    // Takes the curve again from the control points.
    void Rebuild();

private:
    friend class SplineSegment;
    void EnsureBuilt() const;
    float Wrap(float distance) const;
    glm::quat LocalOrientationAtDistance(float distance) const;

    bool closed = false;
    mutable bool built = false;
    mutable std::vector<SplineControlPoint*> points;
    mutable std::vector<SplineSegment> segments;
    mutable float length = 0.0f;
};

}  // namespace Engine

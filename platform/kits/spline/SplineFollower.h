#pragma once

#include "platform/core/Component.h"
#include "platform/kits/spline/SplinePath.h"

namespace Engine {

// What a follower does on reaching the end of an open path.
enum class SplineEndBehaviour { Stop, Loop };

// Moves its object along a path at a set speed each frame while enabled; optionally turns it to look along the
// path. Setting a path puts the object at the path's start.
class SplineFollower : public Behaviour {
public:
    // Metres per second along the path.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    SplineEndBehaviour EndBehaviour() const { return endBehaviour; }
    void SetEndBehaviour(SplineEndBehaviour value) { endBehaviour = value; }
    bool OrientAlongPath() const { return orientAlongPath; }
    void SetOrientAlongPath(bool value) { orientAlongPath = value; }

    SplinePath* Path() const { return path.Get(); }
    void SetPath(SplinePath* value);

    // Metres travelled from the path's start; the segment there (null without a path or segments), the
    // fraction within it and the whole-path fraction 0..1.
    float Distance() const { return distance; }
    void SetDistance(float value);
    const SplineSegment* CurrentSegment() const;
    float SegmentFraction() const;
    float PathFraction() const;

    void Update() override;

private:
    void Place();

    float speed = 10.0f;
    SplineEndBehaviour endBehaviour = SplineEndBehaviour::Stop;
    bool orientAlongPath = false;
    Ref<SplinePath> path;
    float distance = 0.0f;
};

}  // namespace Engine

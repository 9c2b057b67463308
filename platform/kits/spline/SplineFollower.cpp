/*
 * Carries an object along a path by keeping one number, the distance travelled. Each change to
 * that number, from a setter or the frame update, ends by placing the object again, and the path
 * turns the distance into a position and rotation. Without a path, placing does nothing and the
 * object stays where it is.
 */
#include "platform/kits/spline/SplineFollower.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace Engine {

void SplineFollower::SetPath(SplinePath* value) {
    path = value;
    distance = 0.0f;
    Place();
}

void SplineFollower::SetDistance(float value) {
    // Stored as given; the path clamps or wraps it when it is read for a position, and the next
    // update on a path brings the stored number into range.
    distance = value;
    Place();
}

const SplineSegment* SplineFollower::CurrentSegment() const {
    const SplinePath* followed = path.Get();
    if (!followed) return nullptr;
    float fraction = 0.0f;
    return followed->SegmentAtDistance(distance, fraction);
}

float SplineFollower::SegmentFraction() const {
    const SplinePath* followed = path.Get();
    float fraction = 0.0f;
    if (followed) followed->SegmentAtDistance(distance, fraction);
    return fraction;
}

float SplineFollower::PathFraction() const {
    const SplinePath* followed = path.Get();
    if (!followed || followed->Length() <= 0.0f) return 0.0f;
    return Mathf::Clamp01(distance / followed->Length());
}

void SplineFollower::Update() {
    const SplinePath* followed = path.Get();
    if (!followed) return;
    const float length = followed->Length();
    distance += speed * Time::DeltaTime();
    // A closed path or a looping follower runs on around; an open path otherwise holds at its end, exactly there.
    if (followed->Closed() || endBehaviour == SplineEndBehaviour::Loop)
        distance = length > 0.0f ? Mathf::Repeat(distance, length) : 0.0f;
    else
        distance = Mathf::Clamp(distance, 0.0f, length);
    Place();
}

void SplineFollower::Place() {
    const SplinePath* followed = path.Get();
    if (!followed) return;
    Engine::Transform& self = Transform();
    self.SetPosition(followed->PositionAtDistance(distance));
    if (orientAlongPath) self.SetRotation(followed->OrientationAt(PathFraction()));
}

}  // namespace Engine

#include "ai/helicopter/HelicopterAim.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace App::AI {

namespace {

// An angle in 0..360 past `positiveLimit` on its side of 180 (or past `negativeLimit` on the other) is held
// there.
float HoldWithin(float angle, float positiveLimit, float negativeLimit) {
    if (angle > positiveLimit && angle < 180.0f) return positiveLimit;
    if (angle > 180.0f && angle < negativeLimit) return negativeLimit;
    return angle;
}

}  // namespace

void HelicopterAim::OnCreate() { initialEuler = Transform().LocalEulerAngles(); }

void HelicopterAim::Update() {
    const Engine::Transform* target = virtualPlayerTransform.Get();
    if (!target) return;
    Engine::Transform& part = Transform();
    // Both ends in the space the part's local rotation is taken in: its parent's (the world's without one).
    const Engine::Transform* mount = part.Parent();
    const glm::vec3 targetInMount = mount ? mount->InverseTransformPoint(target->Position()) : target->Position();
    const glm::vec3 direction = targetInMount - part.LocalPosition();
    if (glm::dot(direction, direction) == 0.0f) return;
    angles = Engine::Mathf::EulerAngles(Engine::Mathf::LookRotation(direction));
    angles.x = HoldWithin(angles.x, MaxPitchDown, MaxPitchUp);
    angles.y = HoldWithin(angles.y, MaxYawRight, MaxYawLeft);
    angles.z = initialEuler.z;
    part.SetLocalRotation(Engine::Mathf::Euler(angles));
}

}  // namespace App::AI

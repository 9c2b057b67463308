/*
 * Translates the joint's twist and swing limits, kept in degrees, into a Bullet cone-twist
 * constraint in radians. Each setter reports through SettingsChanged, and Build reads the stored
 * limits afresh when it makes the constraint.
 */
#include "platform/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/internal/JointLink.h"

namespace Engine {

namespace {
constexpr float DegToRad = 3.14159265f / 180.0f;
}

void CharacterJoint::SetSwingAxis(const glm::vec3& value) {
    swingAxis = value;
    SettingsChanged();
}
void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& value) {
    lowTwistLimit = value;
    SettingsChanged();
}
void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& value) {
    highTwistLimit = value;
    SettingsChanged();
}
void CharacterJoint::SetSwing1Limit(const SoftJointLimit& value) {
    swing1Limit = value;
    SettingsChanged();
}
void CharacterJoint::SetSwing2Limit(const SoftJointLimit& value) {
    swing2Limit = value;
    SettingsChanged();
}

void CharacterJoint::Build(PhysicsDetail::JointLink& link) {
    auto cone = std::make_unique<btConeTwistConstraint>(*link.a, *link.b, link.frameA, link.frameB);
    // Bullet's first swing span turns about the frame's z axis, the second about y (our swing axis).
    float twist = std::max(std::abs(lowTwistLimit.limit), std::abs(highTwistLimit.limit));
    cone->setLimit(std::abs(swing2Limit.limit) * DegToRad, std::abs(swing1Limit.limit) * DegToRad, twist * DegToRad);
    // The link takes ownership; the local pointer is empty afterwards, so settings must be applied
    // before this.
    link.constraint = std::move(cone);
}

}  // namespace Engine

/*
 * Maps per-axis motions, limits and drives onto Bullet's six-degree-of-freedom spring constraint.
 * Axes 0 to 2 are linear and 3 to 5 angular, both in the motion array and in the constraint's
 * spring calls. Setters store a value and call SettingsChanged; Build then derives everything from
 * the stored fields, converting degrees to radians on the way.
 */
#include "platform/physics/ConfigurableJoint.h"

#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/physics/internal/JointLink.h"

namespace Engine {

namespace {
constexpr float DegToRad = 3.14159265f / 180.0f;
}

void ConfigurableJoint::SetSecondaryAxis(const glm::vec3& value) {
    secondaryAxis = value;
    SettingsChanged();
}
void ConfigurableJoint::SetMotion(int axis, ConfigurableJointMotion value) {
    // The axis must be 0 to 5, as it indexes the array directly; the public setters pass fixed
    // numbers.
    motion[axis] = value;
    SettingsChanged();
}
void ConfigurableJoint::SetDrive(int index, const JointDrive& value) {
    drives[index] = value;
    SettingsChanged();
}
void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& value) {
    linearLimit = value;
    SettingsChanged();
}
void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& value) {
    lowAngularXLimit = value;
    SettingsChanged();
}
void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& value) {
    highAngularXLimit = value;
    SettingsChanged();
}
void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& value) {
    angularYLimit = value;
    SettingsChanged();
}
void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& value) {
    angularZLimit = value;
    SettingsChanged();
}
void ConfigurableJoint::SetTargetPosition(const glm::vec3& value) {
    targetPosition = value;
    SettingsChanged();
}
void ConfigurableJoint::SetTargetAngles(const glm::vec3& degrees) {
    targetAngles = degrees;
    SettingsChanged();
}

void ConfigurableJoint::Build(PhysicsDetail::JointLink& link) {
    auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(*link.a, *link.b, link.frameA, link.frameB);
    // A lower limit above the upper one leaves the axis free.
    auto range = [&](int axis, float low, float high, float& lower, float& upper) {
        // The given limits matter only for a Limited axis. With limits of -0.5 and 0.5, Locked
        // still yields 0 to 0, and Free yields 1 to -1.
        switch (motion[axis]) {
            case ConfigurableJointMotion::Locked: lower = upper = 0.0f; break;
            case ConfigurableJointMotion::Limited: lower = low; upper = high; break;
            case ConfigurableJointMotion::Free: lower = 1.0f; upper = -1.0f; break;
        }
    };
    btVector3 linearLower, linearUpper, angularLower, angularUpper;
    for (int i = 0; i < 3; ++i) {
        float lower = 0.0f, upper = 0.0f;
        range(i, -linearLimit.limit, linearLimit.limit, lower, upper);
        linearLower[i] = lower;
        linearUpper[i] = upper;
    }
    // The y angle is the middle one of the Euler set, which becomes ambiguous at 90 degrees, so
    // the limit stops just short: 120 becomes 89. The sign is dropped because the range is
    // mirrored below.
    float yLimit = std::min(std::abs(angularYLimit.limit), 89.0f) * DegToRad;
    // Only x has separate low and high limits, used with their signs; y and z are symmetric about
    // zero.
    float lows[3] = {lowAngularXLimit.limit * DegToRad, -yLimit, -std::abs(angularZLimit.limit) * DegToRad};
    float highs[3] = {highAngularXLimit.limit * DegToRad, yLimit, std::abs(angularZLimit.limit) * DegToRad};
    for (int i = 0; i < 3; ++i) {
        float lower = 0.0f, upper = 0.0f;
        // Adding 3 moves from the local angular index to its place in the motion array.
        range(3 + i, lows[i], highs[i], lower, upper);
        angularLower[i] = lower;
        angularUpper[i] = upper;
    }
    joint->setLinearLowerLimit(linearLower);
    joint->setLinearUpperLimit(linearUpper);
    joint->setAngularLowerLimit(angularLower);
    joint->setAngularUpperLimit(angularUpper);
    for (int i = 0; i < 6; ++i) {
        // Six axes share five drives: indices 4 and 5 both resolve to drive 4, so the y and z
        // angles get the same spring and damper.
        const JointDrive& drive = drives[std::min(i, 4)];
        // An axis with neither spring nor damper keeps its motor-free state; either one alone is
        // enough to enable the spring.
        if (drive.positionSpring <= 0.0f && drive.positionDamper <= 0.0f) continue;
        joint->enableSpring(i, true);
        joint->setStiffness(i, drive.positionSpring);
        joint->setDamping(i, drive.positionDamper);
        // Linear targets pass through as they are, while angular ones are converted: axis 4 reads
        // targetAngles[1], and 90 degrees becomes about 1.57.
        joint->setEquilibriumPoint(i, i < 3 ? targetPosition[i] : targetAngles[i - 3] * DegToRad);
    }
    link.constraint = std::move(joint);
}

}  // namespace Engine

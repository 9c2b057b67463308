/*
 * Supplies the hinge for the Joint base: setters store a value and call SettingsChanged(), and
 * Build() later turns the stored degrees into a Bullet hinge in radians.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/Time.h"
#include "platform/physics/internal/JointLink.h"

namespace Engine {

namespace {
constexpr float DegToRad = 3.14159265f / 180.0f;
}

void HingeJoint::SetUseLimits(bool value) {
    useLimits = value;
    SettingsChanged();
}
void HingeJoint::SetLimits(const JointLimits& value) {
    limits = value;
    SettingsChanged();
}
void HingeJoint::SetUseMotor(bool value) {
    useMotor = value;
    SettingsChanged();
}
void HingeJoint::SetMotor(const JointMotor& value) {
    motor = value;
    SettingsChanged();
}

// Reads the live constraint, so an unlinked joint reports 0.
float HingeJoint::Angle() const {
    auto* link = Link();
    if (!link || !link->constraint) return 0.0f;
    auto* hinge = static_cast<btHingeConstraint*>(link->constraint.get());
    return hinge->getHingeAngle() / DegToRad;
}

void HingeJoint::Build(PhysicsDetail::JointLink& link) {
    // Bullet turns a hinge about the z axis of its frames; ours turn about x.
    btTransform turn(btQuaternion(btVector3(0, 1, 0), 3.14159265f * 0.5f));
    // A quarter turn about y carries z onto x, so Bullet's hinge axis lands on the joint's axis.
    auto hinge = std::make_unique<btHingeConstraint>(*link.a, *link.b, link.frameA * turn, link.frameB * turn);
    if (useLimits) hinge->setLimit(limits.min * DegToRad, limits.max * DegToRad);
    // Bullet takes a largest impulse per step, hence force times step: 100 over 0.02 s gives 2.
    if (useMotor) hinge->enableAngularMotor(true, motor.targetVelocity * DegToRad, motor.force * Time::FixedDeltaTime());
    link.constraint = std::move(hinge);
}

}  // namespace Engine

/*
 * Keeps the settings of a spring between two bodies and turns them into a Bullet constraint when
 * Build runs. Each setter checks its value, stores it and then calls SettingsChanged; a rejected
 * value leaves the joint as it was.
 */
#include "platform/physics/SpringJoint.h"

#include <stdexcept>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/physics/internal/JointLink.h"

namespace Engine {

void SpringJoint::SetSpring(float value) {
    if (value < 0.0f) throw std::invalid_argument("A spring joint's spring cannot be negative.");
    spring = value;
    SettingsChanged();
}

void SpringJoint::SetDamper(float value) {
    if (value < 0.0f) throw std::invalid_argument("A spring joint's damper cannot be negative.");
    damper = value;
    SettingsChanged();
}

void SpringJoint::SetMaxDistance(float value) {
    if (value < 0.0f) throw std::invalid_argument("A spring joint's maximum distance cannot be negative.");
    maxDistance = value;
    SettingsChanged();
}

void SpringJoint::Build(PhysicsDetail::JointLink& link) {
    auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(*link.a, *link.b, link.frameA, link.frameB);
    // Bullet treats an axis whose lower limit exceeds its upper one as free. A maximum distance of
    // 2 gives limits -2 to 2 on each axis; zero gives 1 to -1, so only the spring holds the
    // anchor.
    btVector3 bound = maxDistance > 0.0f ? btVector3(maxDistance, maxDistance, maxDistance) : btVector3(-1, -1, -1);
    joint->setLinearLowerLimit(maxDistance > 0.0f ? -bound : btVector3(1, 1, 1));
    joint->setLinearUpperLimit(bound);
    joint->setAngularLowerLimit(btVector3(1, 1, 1));
    joint->setAngularUpperLimit(btVector3(-1, -1, -1));
    // Indices 0 to 2 are the linear axes.
    for (int i = 0; i < 3; ++i) {
        joint->enableSpring(i, true);
        joint->setStiffness(i, spring);
        joint->setDamping(i, damper);
        joint->setEquilibriumPoint(i, 0.0f);
    }
    link.constraint = std::move(joint);
}

}  // namespace Engine

/*
 * Builds a Bullet fixed constraint from the two bodies and frames already in the link.
 */
#include "platform/physics/FixedJoint.h"

#include "platform/physics/internal/JointLink.h"

namespace Engine {

void FixedJoint::Build(PhysicsDetail::JointLink& link) {
    link.constraint = std::make_unique<btFixedConstraint>(*link.a, *link.b, link.frameA, link.frameB);
}

}  // namespace Engine

#pragma once

#include <memory>

#include "platform/physics/internal/PhysicsState.h"

namespace Engine::PhysicsDetail {

// A joint's constraint in the Bullet world. Frames are in the bodies' centre-of-mass frames; `b` is Bullet's
// fixed body when the joint is linked to the world (and `entryB` null).
struct JointLink {
    State* state = nullptr;
    BodyEntry* entryA = nullptr;
    BodyEntry* entryB = nullptr;
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;
    btTransform frameA;
    btTransform frameB;
    std::unique_ptr<btTypedConstraint> constraint;
};

}  // namespace Engine::PhysicsDetail

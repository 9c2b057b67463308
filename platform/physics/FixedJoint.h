#pragma once

#include "platform/physics/Joint.h"

namespace Engine {

// Holds the two bodies in the pose they had when linked.
class FixedJoint final : public Joint {
protected:
    void Build(PhysicsDetail::JointLink& link) override;
};

}  // namespace Engine

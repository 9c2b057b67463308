#pragma once

#include "platform/physics/Joint.h"

namespace Engine {

// Pulls the anchor toward where it sat on the connected side with a spring and damper, rotation free. A
// positive maximum distance bounds the stretch along each axis of the joint frame.
class SpringJoint final : public Joint {
public:
    float Spring() const { return spring; }
    void SetSpring(float value);
    float Damper() const { return damper; }
    void SetDamper(float value);
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value);

protected:
    void Build(PhysicsDetail::JointLink& link) override;

private:
    float spring = 10.0f;
    float damper = 0.2f;
    float maxDistance = 0.0f;
};

}  // namespace Engine

#pragma once

#include "platform/physics/Joint.h"
#include "platform/physics/JointTypes.h"

namespace Engine {

// Turns about the axis through the anchor, optionally within limits and driven by a motor.
class HingeJoint final : public Joint {
public:
    bool UseLimits() const { return useLimits; }
    void SetUseLimits(bool value);
    JointLimits Limits() const { return limits; }
    void SetLimits(const JointLimits& value);
    bool UseMotor() const { return useMotor; }
    void SetUseMotor(bool value);
    JointMotor Motor() const { return motor; }
    void SetMotor(const JointMotor& value);
    // Current angle in degrees (0 where it was linked).
    float Angle() const;

protected:
    void Build(PhysicsDetail::JointLink& link) override;

private:
    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;
};

}  // namespace Engine

#pragma once

#include "platform/physics/Joint.h"
#include "platform/physics/JointTypes.h"

namespace Engine {

// A ball joint with a twist about the axis and a cone of swing, as ragdoll limbs use. The twist range is
// symmetric: the larger of the low and high twist limits applies both ways.
class CharacterJoint final : public Joint {
public:
    glm::vec3 SwingAxis() const { return swingAxis; }
    void SetSwingAxis(const glm::vec3& value);
    SoftJointLimit LowTwistLimit() const { return lowTwistLimit; }
    void SetLowTwistLimit(const SoftJointLimit& value);
    SoftJointLimit HighTwistLimit() const { return highTwistLimit; }
    void SetHighTwistLimit(const SoftJointLimit& value);
    // About the swing axis.
    SoftJointLimit Swing1Limit() const { return swing1Limit; }
    void SetSwing1Limit(const SoftJointLimit& value);
    // About the axis perpendicular to both.
    SoftJointLimit Swing2Limit() const { return swing2Limit; }
    void SetSwing2Limit(const SoftJointLimit& value);

protected:
    void Build(PhysicsDetail::JointLink& link) override;
    glm::vec3 SecondaryAxis() const override { return swingAxis; }

private:
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
    SoftJointLimit lowTwistLimit{-20.0f};
    SoftJointLimit highTwistLimit{70.0f};
    SoftJointLimit swing1Limit{40.0f};
    SoftJointLimit swing2Limit{40.0f};
};

}  // namespace Engine

/*
 * Stores the settings of a six-axis joint in small arrays and fields, with named accessors that
 * map each axis to a fixed array index. Changes go through private helpers or direct setters that
 * end in SettingsChanged. Build is where the stored values become a physics constraint, so
 * motions, limits and drives can be set in any order before it runs.
 */
#pragma once

#include "platform/physics/Joint.h"
#include "platform/physics/JointTypes.h"

namespace Engine {

// Each of the six axes of the joint frame (x along Axis(), y along SecondaryAxis()) locked, limited or
// free, with springs driving toward a target position and rotation.
class ConfigurableJoint final : public Joint {
public:
    // Public here, and also the override through which the base class can ask for the frame's y
    // direction.
    glm::vec3 SecondaryAxis() const override { return secondaryAxis; }
    void SetSecondaryAxis(const glm::vec3& value);

    // Indices 0 to 2 hold the linear motions and 3 to 5 the angular ones; Build relies on this
    // order.
    ConfigurableJointMotion XMotion() const { return motion[0]; }
    void SetXMotion(ConfigurableJointMotion value) { SetMotion(0, value); }
    ConfigurableJointMotion YMotion() const { return motion[1]; }
    void SetYMotion(ConfigurableJointMotion value) { SetMotion(1, value); }
    ConfigurableJointMotion ZMotion() const { return motion[2]; }
    void SetZMotion(ConfigurableJointMotion value) { SetMotion(2, value); }
    ConfigurableJointMotion AngularXMotion() const { return motion[3]; }
    void SetAngularXMotion(ConfigurableJointMotion value) { SetMotion(3, value); }
    ConfigurableJointMotion AngularYMotion() const { return motion[4]; }
    void SetAngularYMotion(ConfigurableJointMotion value) { SetMotion(4, value); }
    ConfigurableJointMotion AngularZMotion() const { return motion[5]; }
    void SetAngularZMotion(ConfigurableJointMotion value) { SetMotion(5, value); }

    // Metres either way along each limited linear axis.
    SoftJointLimit LinearLimit() const { return linearLimit; }
    // One limit serves all three linear axes, but has an effect only on those whose motion is
    // Limited.
    void SetLinearLimit(const SoftJointLimit& value);
    SoftJointLimit LowAngularXLimit() const { return lowAngularXLimit; }
    // Taken with its sign, unlike the y and z limits: low -20 and high 70 allow turning from -20
    // to 70 degrees.
    void SetLowAngularXLimit(const SoftJointLimit& value);
    SoftJointLimit HighAngularXLimit() const { return highAngularXLimit; }
    void SetHighAngularXLimit(const SoftJointLimit& value);
    // Degrees either way; at most 90 for y.
    SoftJointLimit AngularYLimit() const { return angularYLimit; }
    void SetAngularYLimit(const SoftJointLimit& value);
    SoftJointLimit AngularZLimit() const { return angularZLimit; }
    // Only the magnitude counts, so 30 and -30 both allow -30 to 30 degrees.
    void SetAngularZLimit(const SoftJointLimit& value);

    JointDrive XDrive() const { return drives[0]; }
    // A drive works independently of the axis's motion setting, so a free axis can still be sprung
    // toward its target.
    void SetXDrive(const JointDrive& value) { SetDrive(0, value); }
    JointDrive YDrive() const { return drives[1]; }
    void SetYDrive(const JointDrive& value) { SetDrive(1, value); }
    JointDrive ZDrive() const { return drives[2]; }
    void SetZDrive(const JointDrive& value) { SetDrive(2, value); }
    JointDrive AngularXDrive() const { return drives[3]; }
    void SetAngularXDrive(const JointDrive& value) { SetDrive(3, value); }
    // Drives the y and z angles together.
    JointDrive AngularYZDrive() const { return drives[4]; }
    void SetAngularYZDrive(const JointDrive& value) { SetDrive(4, value); }
    // In the joint frame: metres along its axes, and Euler angles in degrees about them.
    glm::vec3 TargetPosition() const { return targetPosition; }
    // Has an effect only on axes whose drive has a positive spring or damper.
    void SetTargetPosition(const glm::vec3& value);
    glm::vec3 TargetAngles() const { return targetAngles; }
    void SetTargetAngles(const glm::vec3& degrees);

protected:
    // Replaces whatever constraint the link held with a new one that the link owns.
    void Build(PhysicsDetail::JointLink& link) override;

private:
    void SetMotion(int axis, ConfigurableJointMotion value);
    // The index must be 0 to 4, one less than the number of axes suggests.
    void SetDrive(int index, const JointDrive& value);

    glm::vec3 secondaryAxis{0.0f, 1.0f, 0.0f};
    // With every axis free, a new joint sets no limits on movement until a motion is changed.
    ConfigurableJointMotion motion[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                         ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                         ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimit linearLimit;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;
    // Linear x, y and z, then angular x, then one entry shared by angular y and z.
    JointDrive drives[5];
    glm::vec3 targetPosition{0.0f};
    // Kept in degrees and converted only in Build, so the getter returns exactly what was set.
    glm::vec3 targetAngles{0.0f};
};

}  // namespace Engine

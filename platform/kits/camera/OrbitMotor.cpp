/*
 * Turns look input into yaw and pitch, then places the camera behind the orbit point along the
 * resulting view direction. Both motors store their angles through SetYawPitch, which keeps pitch
 * within its limits. The follow motor first moves toward a target measured from the orbit point's
 * yaw, then adds the look input.
 */
#include "platform/kits/camera/OrbitMotor.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/kits/camera/CameraRigController.h"
#include "platform/math/Mathf.h"

namespace Engine {

void YawPitchMotor::SetYawPitch(float yawDegrees, float pitchDegrees) {
    yaw = yawDegrees;
    pitch = std::clamp(pitchDegrees, minPitch, maxPitch);
}

// Takes over from where the camera stands, so that switching motors does not jump the view.
void YawPitchMotor::Activated(CameraRigController& rig) {
    const glm::vec3 euler = Mathf::EulerAngles(rig.LastPose().rotation);
    // Pitch above 180 is read as negative: 350 becomes -10, where clamping 350 itself would give
    // the upper limit.
    SetYawPitch(euler.y, euler.x > 180.0f ? euler.x - 360.0f : euler.x);
}

CameraPose YawPitchMotor::PoseAround(const CameraRigController& rig) const {
    const Engine::Transform* orbit = rig.OrbitPoint();
    const glm::vec3 centre = orbit ? orbit->Position() : rig.LastPose().position;
    const glm::quat rotation = Mathf::Euler({pitch, yaw, 0.0f});
    // The rotated forward offset is subtracted, so the camera looks at the centre.
    return {centre - rotation * glm::vec3(0.0f, 0.0f, std::min(distance, maxDistance)), rotation};
}

CameraPose YawPitchMotor::Step(CameraRigController& rig, float deltaTime) {
    SetYawPitch(yaw + rig.ViewX() * lookSpeed * deltaTime, pitch - rig.ViewY() * lookSpeed * deltaTime);
    return PoseAround(rig);
}

void OrbitFollowMotor::SetTarget(float targetYaw, float targetPitch, float degreesPerSecond, bool clearAutomatically) {
    target = Target{targetYaw, targetPitch, degreesPerSecond, clearAutomatically};
}

CameraPose OrbitFollowMotor::Step(CameraRigController& rig, float deltaTime) {
    const Engine::Transform* orbit = rig.OrbitPoint();
    const float orbitYaw = orbit ? Mathf::EulerAngles(orbit->Rotation()).y : 0.0f;
    // The stored yaw is absolute: with the orbit point at 30 and yaw at 50, the target is
    // approached from 20.
    float relativeYaw = Mathf::DeltaAngle(orbitYaw, yaw);
    float relativePitch = pitch;
    if (target) {
        const float step = target->speed * deltaTime;
        relativeYaw = Mathf::MoveTowardsAngle(relativeYaw, target->yaw, step);
        relativePitch = Mathf::MoveTowards(relativePitch, target->pitch, step);
        // Tested before look input is added, so input in the same frame cannot keep a reached
        // target alive.
        if (target->autoClear && Mathf::DeltaAngle(relativeYaw, target->yaw) == 0.0f && relativePitch == target->pitch)
            target.reset();
    }
    relativeYaw += rig.ViewX() * lookSpeed * deltaTime;
    relativePitch -= rig.ViewY() * lookSpeed * deltaTime;
    SetYawPitch(orbitYaw + relativeYaw, relativePitch);
    return PoseAround(rig);
}

}  // namespace Engine

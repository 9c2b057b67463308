/*
 * Steps both motors every frame and blends their poses, so either end can keep moving during the
 * transition, then activates the end motor.
 */
#include "platform/kits/camera/TransitionMotor.h"

#include <algorithm>

#include "platform/kits/camera/CameraRigController.h"
#include "platform/math/Mathf.h"

namespace Engine {

CameraPose TransitionMotor::Step(CameraRigController& rig, float deltaTime) {
    elapsed += deltaTime;
    // A duration of zero or less completes on the first step.
    const float t = seconds > 0.0f ? std::clamp(elapsed / seconds, 0.0f, 1.0f) : 1.0f;
    const CameraPose from = start ? start->Step(rig, deltaTime) : rig.LastPose();
    const CameraPose to = end ? end->Step(rig, deltaTime) : rig.LastPose();
    if (t >= 1.0f && end) rig.ActivateMotor(end);
    return {Mathf::Lerp(from.position, to.position, t), Mathf::Slerp(from.rotation, to.rotation, t)};
}

}  // namespace Engine

/*
 * Carries the offset through the orbit point's transform and takes over its rotation, or holds the
 * rig's last pose without one.
 */
#include "platform/kits/camera/CameraMotor.h"

#include "platform/core/Transform.h"
#include "platform/kits/camera/CameraRigController.h"

namespace Engine {

CameraPose FixedViewMotor::Step(CameraRigController& rig, float) {
    const Engine::Transform* orbit = rig.OrbitPoint();
    if (!orbit) return rig.LastPose();
    return {orbit->TransformPoint(offset), orbit->Rotation()};
}

}  // namespace Engine

/*
 * Computes the scope view's pose for one frame: the camera's present rotation turned by the look
 * input, with pitch limited and roll dropped, at the eye above the orbit point. Without a camera
 * or orbit point it falls back on the rig's last pose.
 */
#include "player/camera/ScopeViewMotor.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/kits/camera/CameraRigController.h"
#include "platform/math/Mathf.h"
#include "platform/rendering/Camera.h"

namespace App::Camera {

Engine::CameraPose ScopeViewMotor::Step(Engine::CameraRigController& rig, float deltaTime) {
    const Engine::Camera* camera = rig.Camera();
    const glm::quat current = camera ? camera->Transform().Rotation() : rig.LastPose().rotation;
    const glm::vec3 euler = Engine::Mathf::EulerAngles(current);
    // Brings pitch into the signed range the limits use: 350 becomes -10, where the clamp would
    // otherwise force it to 70.
    const float pitchNow = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    const float yaw = euler.y + rig.ViewX() * lookSpeed * deltaTime;
    const float pitch = std::clamp(pitchNow - rig.ViewY() * lookSpeed * deltaTime, minPitch, maxPitch);
    const Engine::Transform* orbit = rig.OrbitPoint();
    const glm::vec3 eye = orbit ? orbit->Position() + eyeOffset : rig.LastPose().position;
    return {eye, Engine::Mathf::Euler({pitch, yaw, 0.0f})};
}

}  // namespace App::Camera

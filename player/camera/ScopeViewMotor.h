#pragma once

#include <glm/glm.hpp>

#include "platform/kits/camera/CameraMotor.h"

namespace App::Camera {

// The view through a scope: the camera stands at the eye, a world-space offset above the orbit point, and the
// look input turns it from wherever the camera points now. Starting from the camera's own rotation keeps the
// view where it was when the scope comes up, and lets the aiming controller turn it onto the point under the
// crosshair.
class ScopeViewMotor : public Engine::CameraMotor {
public:
    ScopeViewMotor(std::string name, const glm::vec3& eyeOffset)
        : Engine::CameraMotor(std::move(name)), eyeOffset(eyeOffset) {}

    Engine::CameraPose Step(Engine::CameraRigController& rig, float deltaTime) override;

    glm::vec3 eyeOffset;
    // Degrees per unit of look input and second; slower than the free orbit, as the scope magnifies.
    float lookSpeed = 90.0f;
    float minPitch = -70.0f;
    float maxPitch = 70.0f;
};

}  // namespace App::Camera

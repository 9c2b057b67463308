/*
 * Runs the active motor each late frame, shortens its pose against walls, and passes the result to
 * the camera. The rig owns its motors, and the active one is a plain pointer into that ownership.
 * The final pose is stored even without a camera, because motors read it back as their starting
 * point or fallback.
 */
#include "platform/kits/camera/CameraRigController.h"

#include "platform/core/Time.h"
#include "platform/kits/camera/ICameraInputSource.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/Camera.h"

namespace Engine {

void CameraRigController::SetCamera(Engine::Camera* value) { camera = value; }

void CameraRigController::SetInputSource(ICameraInputSource* value) { inputSource = value; }

void CameraRigController::ActivateMotor(CameraMotor* motor) {
    // Activating the current motor again must not call Activated, which would restart a running
    // transition.
    if (motor == activeMotor) return;
    activeMotor = motor;
    if (motor) motor->Activated(*this);
}

CameraMotor& CameraRigController::AddMotor(std::unique_ptr<CameraMotor> motor) {
    motors.push_back(std::move(motor));
    return *motors.back();
}

float CameraRigController::ViewX() const {
    auto* source = inputSource.Get();
    return source && source->IsEnabled() && source->IsViewingActivated() ? source->ViewX() : 0.0f;
}

float CameraRigController::ViewY() const {
    auto* source = inputSource.Get();
    return source && source->IsEnabled() && source->IsViewingActivated() ? source->ViewY() : 0.0f;
}

CameraPose CameraRigController::KeepInFront(const CameraPose& wanted) const {
    if (!orbitPoint) return wanted;
    const glm::vec3 from = orbitPoint->Position();
    const glm::vec3 toCamera = wanted.position - from;
    const float distance = glm::length(toCamera);
    // The tiny limit prevents a division by zero below when the minimum distance is set to zero.
    if (distance <= minCollisionDistance || distance < 1e-4f) return wanted;
    RaycastHit hit;
    const glm::vec3 direction = toCamera / distance;
    if (!Physics::Raycast(from, direction, hit, distance + collisionRadius, collisionMask, QueryTriggerInteraction::Ignore))
        return wanted;
    // The ray reaches one radius past the camera. With radius 0.2 and minimum 0.5, a camera wanted
    // at 4 with a hit at 3 stands at 2.8; a hit at 0.6 gives 0.5.
    const float kept = std::max(hit.distance - collisionRadius, minCollisionDistance);
    return kept < distance ? CameraPose{from + direction * kept, wanted.rotation} : wanted;
}

void CameraRigController::LateUpdate() {
    if (!activeMotor) return;
    CameraMotor* stepping = activeMotor;
    // The motor may activate another one during its step; that one first steps next frame. Until
    // the assignment, LastPose still gives the previous pose.
    lastPose = KeepInFront(stepping->Step(*this, Time::DeltaTime()));
    if (camera) camera->Transform().SetPositionAndRotation(lastPose.position, lastPose.rotation);
}

}  // namespace Engine

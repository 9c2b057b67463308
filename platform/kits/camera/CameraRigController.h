#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/kits/camera/CameraMotor.h"

namespace Engine {

class Camera;
class ICameraInputSource;

// The third-person camera rig: each late frame its active motor places the camera around the orbit point,
// and a ray from the orbit point keeps the camera in front of walls, never closer than the minimum collision
// distance.
class CameraRigController : public Behaviour {
public:
    CameraRigController() = default;
    CameraRigController(const CameraRigController& other) : Behaviour(other) {}

    Engine::Camera* Camera() const { return camera.Get(); }
    void SetCamera(Engine::Camera* value);
    Engine::Transform* OrbitPoint() const { return orbitPoint.Get(); }
    void SetOrbitPoint(Engine::Transform* value) { orbitPoint = value; }
    ICameraInputSource* InputSource() const { return inputSource.Get(); }
    void SetInputSource(ICameraInputSource* value);
    float MinCollisionDistance() const { return minCollisionDistance; }
    void SetMinCollisionDistance(float value) { minCollisionDistance = value; }
    float collisionRadius = 0.2f;
    int collisionMask = ~(1 << 2);

    CameraMotor* ActiveMotor() const { return activeMotor; }
    void ActivateMotor(CameraMotor* motor);
    CameraMotor& AddMotor(std::unique_ptr<CameraMotor> motor);
    template <class T>
    T* FindMotor(std::string_view name) const {
        for (auto& m : motors)
            if (m->Name() == name)
                if (auto* typed = dynamic_cast<T*>(m.get())) return typed;
        return nullptr;
    }

    // Look input for the motors this frame (zero without an input source).
    float ViewX() const;
    float ViewY() const;

    void LateUpdate() override;
    // The pose the rig gave the camera in its last step.
    const CameraPose& LastPose() const { return lastPose; }

private:
    CameraPose KeepInFront(const CameraPose& wanted) const;

    Ref<Engine::Camera> camera;
    Ref<Engine::Transform> orbitPoint;
    Ref<ICameraInputSource> inputSource;
    float minCollisionDistance = 0.5f;
    std::vector<std::unique_ptr<CameraMotor>> motors;
    CameraMotor* activeMotor = nullptr;
    CameraPose lastPose;
};

}  // namespace Engine

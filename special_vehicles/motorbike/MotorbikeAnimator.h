#pragma once

#include "platform/core/Component.h"

namespace Engine {
class WheelCollider;
}

namespace App::SpecialVehicles {

// Makes the visible motorbike follow its physics: the wheel meshes sit where the wheel colliders are, the
// handlebar and the front wheel turn with the steering, the rear swing arm points at the rear wheel, and the
// body leans into a turn by an amount that grows with the square of the speed. The bike's drive feeds it
// once a frame; it also places the wheels once when it is made, so that a parked bike shows them in place.
class MotorbikeAnimator : public Engine::Behaviour {
public:
    // The leaning part of the model, turned about its own forward axis.
    Engine::Ref<Engine::Transform> tiltObject;
    float maxTiltAngle = 30.0f;
    // Divides speed squared times steer angle into the lean.
    float tiltCoeff = 10.0f;
    // Degrees per second the lean may change by.
    float tiltSpeed = 100.0f;
    Engine::Ref<Engine::WheelCollider> backWheelCollider;
    Engine::Ref<Engine::WheelCollider> frontWheelCollider;
    Engine::Ref<Engine::Transform> frontWheel;
    Engine::Ref<Engine::Transform> backWheel;
    // Turned about its own up axis; the front wheel mesh hangs under it.
    Engine::Ref<Engine::Transform> handles;
    // A child of the unleaned bike that takes the front wheel collider's world rotation, so that its local
    // angles split the wheel's spin (x) from its steering (y).
    Engine::Ref<Engine::Transform> frontWheelHelper;
    // Optional.
    Engine::Ref<Engine::Transform> backWheelSuspension;

    void OnCreate() override;

    // speed: signed forward speed in m/s; steerAngle: the front wheel collider's, in degrees; force: lean
    // at once instead of at tiltSpeed.
    void SetSpeed(float speed, float steerAngle, float deltaTime, bool force);

    float LastTiltAngle() const { return lastTiltAngle; }

private:
    float lastTiltAngle = 0.0f;
    bool initialized = false;
};

}  // namespace App::SpecialVehicles

#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace App::SpecialVehicles {

class BicycleAnimator;

// The player's pedalling and steering of a bicycle, enabled by the mode switch while the player rides: each
// physics step it keeps the bicycle from rolling over, drives both wheels, steers the front one and holds
// the bicycle still once it has nearly stopped with no input.
class PlayerBicycleController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::WheelCollider> backWheel;
    Engine::Ref<Engine::WheelCollider> frontWheel;
    // Motor torque per unit of vertical input.
    float motorPower = 60.0f;
    // Holding brake when stopped.
    float breakTorque = 0.1f;
    // m/s: below this forward speed, with no input, the holding brake acts.
    float tresholdStopSpeed = 0.8f;
    // m/s: the motor pushes backward no faster than this.
    float maxBackSpeed = 2.0f;
    float maxSteerAngle = 30.0f;

    void OnCreate() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    float MotorTorque(float vertical, float speed) const;

    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<BicycleAnimator> bicycleAnimator;
    float horizontalInput = 0.0f;
};

}  // namespace App::SpecialVehicles

#pragma once

#include "platform/core/Component.h"

namespace Engine {
class WheelCollider;
}

namespace App::SpecialVehicles {

// The player's riding of a gyroboard, enabled by the mode switch while the player rides: each physics step
// it keeps the board level, drives its one wheel and turns the board itself (a one-wheel board has nothing
// to steer with, so steering is a direct yaw that also works at a standstill).
class PlayerGyroboardController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::WheelCollider> wheel;
    // Motor torque per unit of vertical input.
    float motorPower = 60.0f;
    // Degrees per second of yaw at full steering input.
    float rotationSpeed = 30.0f;

    void OnEnable() override;
    void FixedUpdate() override;

private:
    float horizontalInput = 0.0f;
};

}  // namespace App::SpecialVehicles

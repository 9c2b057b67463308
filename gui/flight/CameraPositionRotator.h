#pragma once

#include "platform/core/Component.h"

namespace App::Player {

class AccelerationJoystick;

// Pitches a camera pivot with the lever at once each physics step, and with `supportYRotation` also turns it
// by the horizontal look axis (degrees per step); without it the pivot's yaw is held at 0. Other components
// change `maxVerticalAngle` while they run.
class CameraPositionRotator : public Engine::Behaviour {
public:
    float maxVerticalAngle = 50.0f;
    float verticalAngleOffset = 0.0f;
    bool supportYRotation = false;

    void OnCreate() override;
    void FixedUpdate() override;

private:
    Engine::Ref<AccelerationJoystick> accelerationJoystick;
};

}  // namespace App::Player

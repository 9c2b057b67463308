#pragma once

#include "platform/core/Component.h"

namespace App::Player {

class AccelerationJoystick;

// Tilts the visual body it sits on towards the on-screen stick: pitched forward by the stick (more, with the
// lever, while the stick is pushed forward) and rolled against its sideways push, turning at a bounded rate.
// The stick is read straight from the touch kit, not through the control mode's source.
class TiltController : public Engine::Behaviour {
public:
    float maxHorizontalAngle = 20.0f;
    float maxVerticalAngle = 20.0f;
    float verticalAngleOffset = 10.0f;
    // Degrees per second.
    float speed = 50.0f;

    void OnCreate() override;
    void FixedUpdate() override;

private:
    Engine::Ref<AccelerationJoystick> accelerationJoystick;
};

}  // namespace App::Player

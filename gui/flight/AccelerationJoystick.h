#pragma once

#include "platform/core/Component.h"

namespace App::Player {

// The flying vehicles' virtual lever, one per scene (found as a service): vertical swipes on the camera pad,
// or vertical mouse movement, push it up and down, and it stays where it was left, for the whole scene. A
// swipe up lowers it. At a desktop the lever keys move it too, at `keyRate` of its range per second.
class AccelerationJoystick : public Engine::Behaviour {
public:
    // The input-manager axis of the lever keys: positive lowers the lever (the same way as a swipe up).
    static constexpr const char* LeverKeysAxis = "FlightLever";

    // Divisor of the look axis: a look movement of twice this sweeps the whole range.
    float maxVerticalDeviceAngle = 10.0f;
    float keyRate = 1.0f;

    void FixedUpdate() override;

    // -1..1.
    float GetVerticalAxis() const { return verticalAxis; }
    void SetVerticalAxis(float value);

private:
    float verticalAxis = 0.0f;
};

}  // namespace App::Player

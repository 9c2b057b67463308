#include "gui/flight/AccelerationJoystick.h"

#include "foundation/input/InputUtils.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace App::Player {

void AccelerationJoystick::FixedUpdate() {
    float push = InputUtils::GetVerticalLookAxis() / maxVerticalDeviceAngle;
    // Outside keyboard mode the input manager answers 0, so touch play moves the lever by swipes alone.
    push += InputUtils::GetAxis(LeverKeysAxis) * keyRate * Engine::Time::FixedDeltaTime();
    SetVerticalAxis(verticalAxis - push);
}

void AccelerationJoystick::SetVerticalAxis(float value) { verticalAxis = Engine::Mathf::Clamp(value, -1.0f, 1.0f); }

}  // namespace App::Player

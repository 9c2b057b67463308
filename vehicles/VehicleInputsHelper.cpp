/*
 * Turns touch buttons and input axes into pedal, steering and brake values, with steering
 * approaching its target gradually.
 */
#include "vehicles/VehicleInputsHelper.h"

#include "foundation/input/InputUtils.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/touch/TouchControls.h"

namespace App::Vehicles {

namespace {
constexpr float SteerRampPerStep = 5.0f;
}  // namespace

float VehicleInputsHelper::GetVerticalInput() {
    const float vertical = Engine::Input::GetAxis("Vertical");
    // Any positive axis value counts as full throttle, however small.
    if (Engine::TouchControls::GetButton("VehicleForwardButton") || vertical > 0.0f) return 1.0f;
    if (Engine::TouchControls::GetButton("VehicleBackButton") || vertical < 0.0f) return -1.0f;
    return 0.0f;
}

float VehicleInputsHelper::GetHorizonatalInput(float horizontalInput) {
    const float horizontal = Engine::Input::GetAxis("Horizontal");
    float target = 0.0f;
    if (Engine::TouchControls::GetButton("SteerLeftButton") || horizontal < 0.0f) {
        target = -1.0f;
    } else if (Engine::TouchControls::GetButton("SteerRightButton") || horizontal > 0.0f) {
        target = 1.0f;
    }
    // With a physics step of 0.02 s each call moves at most 0.1, so full left to full right takes
    // twenty calls. Call it once per physics step, or the ramp changes speed.
    return Engine::Mathf::MoveTowards(horizontalInput, target, SteerRampPerStep * Engine::Time::FixedDeltaTime());
}

bool VehicleInputsHelper::GetBrakeInput() { return InputUtils::VehicleJump.IsPressed(); }

}  // namespace App::Vehicles

#include "vehicles/car/PlayerCarControl.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/VehicleInputsHelper.h"
#include "vehicles/car/CarController.h"

namespace App::Vehicles {

namespace {
// Faster than this against the pedal pressed, the pedal brakes instead of driving the other way.
constexpr float ReverseBrakeSpeed = 2.0f;
}  // namespace

void PlayerCarControl::OnCreate() {
    carController = CustomKestruneExtensions::GetComponentSafe<CarController>(*this);
    _rigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(*this);
}

void PlayerCarControl::OnEnable() { horizontalInput = 0.0f; }

void PlayerCarControl::FixedUpdate() {
    // Both were logged when the control was made; a car without them has nothing to drive.
    if (!carController || !_rigidbody) return;
    horizontalInput = VehicleInputsHelper::GetHorizonatalInput(horizontalInput);
    const float v = VehicleInputsHelper::GetVerticalInput();
    const float z = Transform().InverseTransformDirection(_rigidbody->Velocity()).z;

    if (VehicleInputsHelper::GetBrakeInput()) {
        carController->Move(horizontalInput, 0.0f, -1.0f, 1.0f);
    } else if (v < 0.0f && z > ReverseBrakeSpeed) {
        carController->Move(horizontalInput, 0.0f, v, 0.0f);
    } else if (v > 0.0f && z < -ReverseBrakeSpeed) {
        carController->Move(horizontalInput, 0.0f, -v, 0.0f);
    } else {
        carController->Move(horizontalInput, v, 0.0f, 0.0f);
    }
}

}  // namespace App::Vehicles

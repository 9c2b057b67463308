/*
 * Each physics step flattens the board, sets the wheel's torque from the vertical input and yaws
 * the transform by the horizontal input.
 */
#include "special_vehicles/street/PlayerGyroboardController.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"
#include "vehicles/VehicleInputsHelper.h"

namespace App::SpecialVehicles {

void PlayerGyroboardController::OnEnable() { horizontalInput = 0.0f; }

void PlayerGyroboardController::FixedUpdate() {
    using Input = Vehicles::VehicleInputsHelper;
    horizontalInput = Input::GetHorizonatalInput(horizontalInput);
    const float vertical = Input::GetVerticalInput();

    // Pitch and roll are both dropped, even on a slope; only the heading survives.
    Transform().SetEulerAngles({0.0f, Transform().EulerAngles().y, 0.0f});
    if (Engine::WheelCollider* drive = wheel.Get()) drive->SetMotorTorque(vertical * motorPower);
    if (horizontalInput != 0.0f) {
        // At full input and a step of 0.02 s this is 30 * 0.02 = 0.6 degrees.
        const float yaw = rotationSpeed * Engine::Time::FixedDeltaTime() * horizontalInput;
        Transform().Rotate({0.0f, 1.0f, 0.0f}, yaw);
    }
}

}  // namespace App::SpecialVehicles

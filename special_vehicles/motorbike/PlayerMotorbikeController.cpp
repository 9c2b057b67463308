#include "special_vehicles/motorbike/PlayerMotorbikeController.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "special_vehicles/motorbike/MotorbikeControl.h"
#include "vehicles/VehicleInputsHelper.h"

namespace App::SpecialVehicles {

namespace {
// Faster than this against the pressed direction, the throttle brakes instead.
constexpr float ReverseBrakeSpeed = 2.0f;
}  // namespace

void PlayerMotorbikeController::OnCreate() {
    motorbikeControl = CustomKestruneExtensions::GetComponentSafe<MotorbikeControl>(*this);
    rigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(*this);
}

void PlayerMotorbikeController::OnEnable() { horizontalInput = 0.0f; }

void PlayerMotorbikeController::FixedUpdate() {
    // Both were logged when the controller was made; a bike without them has nothing to ride.
    MotorbikeControl* bike = motorbikeControl.Get();
    if (!bike || !rigidbody) return;
    bike->SetAiOptimized(false);
    using Input = Vehicles::VehicleInputsHelper;
    horizontalInput = Input::GetHorizonatalInput(horizontalInput);
    const float throttle = Input::GetVerticalInput();
    const float v = Transform().InverseTransformDirection(rigidbody->Velocity()).z;
    if (throttle < 0.0f && v > ReverseBrakeSpeed)
        bike->Control(horizontalInput, 0.0f, -throttle, 0.0f);
    else if (throttle > 0.0f && v < -ReverseBrakeSpeed)
        bike->Control(horizontalInput, 0.0f, throttle, 0.0f);
    else
        bike->Control(horizontalInput, throttle, 0.0f, 0.0f);
}

}  // namespace App::SpecialVehicles

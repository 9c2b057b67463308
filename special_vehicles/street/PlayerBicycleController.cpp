/*
 * Reads the input each physics step, straightens the bicycle, then sets torque, brake and steering
 * on the wheel colliders. The resulting speed and steering angle go to the animator, so the
 * visible parts follow the physics.
 */
#include "special_vehicles/street/PlayerBicycleController.h"

#include <cmath>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "special_vehicles/street/BicycleAnimator.h"
#include "vehicles/VehicleInputsHelper.h"

namespace App::SpecialVehicles {

void PlayerBicycleController::OnCreate() {
    using Safe = CustomKestruneExtensions;
    rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(GameObject());
    bicycleAnimator = Safe::GetComponentSafe<BicycleAnimator>(GameObject());
}

void PlayerBicycleController::OnEnable() { horizontalInput = 0.0f; }

// Back input drives backward until the speed passes maxBackSpeed: input -1 gives -60 at 5 m/s
// forward, but 0 at -2.5 m/s. Forward input is not limited here.
float PlayerBicycleController::MotorTorque(float vertical, float speed) const {
    if (vertical < 0.0f && speed < -maxBackSpeed) return 0.0f;
    return vertical * motorPower;
}

void PlayerBicycleController::FixedUpdate() {
    using Input = Vehicles::VehicleInputsHelper;
    horizontalInput = Input::GetHorizonatalInput(horizontalInput);
    const float vertical = Input::GetVerticalInput();

    const glm::vec3 euler = Transform().EulerAngles();
    // Clears only the roll; pitch stays, so the bicycle can still follow slopes.
    Transform().SetEulerAngles({euler.x, euler.y, 0.0f});

    const Engine::Rigidbody* body = rigidbody.Get();
    // Signed speed along the bicycle's own forward axis, negative when rolling back; sideways
    // sliding does not count.
    const float speed = body ? Transform().InverseTransformDirection(body->Velocity()).z : 0.0f;
    const float torque = MotorTorque(vertical, speed);
    // No active braking: back drives the wheels backward; the brake only holds a stopped bicycle.
    const float brake = vertical == 0.0f && std::abs(speed) < tresholdStopSpeed ? breakTorque : 0.0f;
    for (Engine::WheelCollider* wheel : {backWheel.Get(), frontWheel.Get()}) {
        if (!wheel) continue;
        // Both values are written each step, zeros included, so a holding brake does not outlast
        // the next input.
        wheel->SetMotorTorque(torque);
        wheel->SetBrakeTorque(brake);
    }
    Engine::WheelCollider* front = frontWheel.Get();
    if (front) front->SetSteerAngle(maxSteerAngle * horizontalInput);
    if (BicycleAnimator* wheels = bicycleAnimator.Get()) wheels->SetSpeed(speed, front ? front->SteerAngle() : 0.0f);
}

}  // namespace App::SpecialVehicles

#pragma once

#include "ai/AbstractAIScript.h"
#include "platform/core/Object.h"

namespace App::Vehicles {

class IVehicleController;
class SkidBrake;

// The input source of the Manual AI mode: another script (a job vehicle's manoeuvre) sets the throttle and
// steering, this sends them to the car physics every physics step, braking hard while the skid brake holds.
class ManualVehicleController : public AI::AbstractAIScript {
public:
    void OnCreate() override;
    void FixedUpdate() override;

    // Throttle -1 to 1.
    float VerticalInput() const { return verticalInput; }
    void SetVerticalInput(float value) { verticalInput = value; }
    // Steering -1 to 1.
    float HorizontalInput() const { return horizontalInput; }
    void SetHorizontalInput(float value) { horizontalInput = value; }

private:
    float verticalInput = 0.0f;
    float horizontalInput = 0.0f;
    Engine::Ref<IVehicleController> vehicleController;
    Engine::Ref<SkidBrake> skidBrake;
};

}  // namespace App::Vehicles

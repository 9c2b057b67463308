#pragma once

#include "foundation/helpers/IResetable.h"
#include "special_vehicles/street/AIStreetVehicleController.h"

namespace App::SpecialVehicles {

class BicycleAnimator;

// The AI riding of a bicycle: the agent's motion turns the wheels, and its turning rate the handlebar. A
// paralysed bicycle stands with still wheels until the paralysis ends.
class AIBicycleController : public AIStreetVehicleController, public IResetable {
public:
    // The handlebar's largest change, degrees per second.
    static constexpr float SteerSpeed = 100.0f;

    void Paralyze(float duration) override;
    void ResetStates() override { ParalyzeTimer().Stop(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StopWheels();

    Engine::Ref<BicycleAnimator> bicycleAnimator;
    float lastYAngle = 0.0f;
    float lastSteerAngle = 0.0f;
};

}  // namespace App::SpecialVehicles

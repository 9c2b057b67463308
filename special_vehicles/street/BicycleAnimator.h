#pragma once

#include "platform/core/Component.h"

namespace App {
class RotateObject;
}

namespace App::SpecialVehicles {

// Turns a bicycle's visible wheels, pedals and handlebar to match how fast it rolls and where it steers; fed
// by whoever controls the bicycle at the time.
class BicycleAnimator : public Engine::Behaviour {
public:
    float wheelDiameter = 0.5f;
    // Pedal turns per wheel turn.
    float pedalsRatio = 0.5f;
    Engine::Ref<RotateObject> frontWheel;
    Engine::Ref<RotateObject> backWheel;
    Engine::Ref<RotateObject> pedals;
    Engine::Ref<Engine::Transform> handles;

    // speed in m/s along the bicycle, steerAngle in degrees.
    void SetSpeed(float speed, float steerAngle);

    void OnCreate() override;

private:
    bool initialized = false;
};

}  // namespace App::SpecialVehicles

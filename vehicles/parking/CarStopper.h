#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class Rigidbody;
}

namespace App::SpecialVehicles {
class MotorbikeControl;
}

namespace App::Vehicles {

class IVehicleController;
class VehicleComponents;

// Brakes a car that nobody drives until it stands still, then puts its body to sleep, so that a car left
// by its driver or thrown aside by a crash comes to rest instead of rolling on.
class CarStopper : public Engine::Behaviour {
public:
    static constexpr float ParalyzeDuration = 4.0f;
    // Slower than this along its own forward axis, a car counts as standing.
    static constexpr double RestSpeed = 0.1;

    // Nobody drives and the car is being held.
    bool Stopping() const { return stopping; }
    bool Stoped() const { return stoped; }

    void OnCreate() override;
    void Update() override;

    // The rope pulls the car: no braking for a while, so that the flung car keeps its speed.
    void Paralyze() { paralyzedTimer.Run(ParalyzeDuration); }

private:
    Engine::Ref<VehicleComponents> components;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    // The car's drive, or else the motorbike's, which has its own brake command.
    Engine::Ref<IVehicleController> carController;
    Engine::Ref<SpecialVehicles::MotorbikeControl> motorbikeControl;
    DurationTimer paralyzedTimer;
    bool stopping = false;
    bool stoped = false;
};

}  // namespace App::Vehicles

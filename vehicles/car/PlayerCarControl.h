#pragma once

#include "platform/core/Component.h"
#include "vehicles/VehicleInterfaces.h"

namespace Engine {
class Rigidbody;
}

namespace App::Vehicles {

class CarController;

// The player's input for a car: each physics step the pedals and the steering go to the car's drive. The
// mode switch turns it on while the player drives.
class PlayerCarControl : public Engine::Behaviour, public IPlayerVehicleController {
public:
    void OnCreate() override;
    void OnEnable() override;
    void FixedUpdate() override;

    bool IsControlEnabled() const override { return Enabled(); }
    void SetControlEnabled(bool value) override { SetEnabled(value); }

    float HorizontalInput() const { return horizontalInput; }

private:
    Engine::Ref<CarController> carController;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    float horizontalInput = 0.0f;
};

}  // namespace App::Vehicles

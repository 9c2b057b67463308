#pragma once

#include "platform/core/Component.h"
#include "vehicles/VehicleInterfaces.h"

namespace Engine {
class Rigidbody;
}

namespace App::SpecialVehicles {

class MotorbikeControl;

// The player's input on a motorbike: each physics step the vehicle buttons (or WASD) go to the bike's drive.
// Pulling back while riding forward, or pushing forward while rolling backward, brakes instead. The bike's
// mode switch turns it on while the player rides.
class PlayerMotorbikeController : public Engine::Behaviour, public Vehicles::IPlayerVehicleController {
public:
    void OnCreate() override;
    void OnEnable() override;
    void FixedUpdate() override;

    bool IsControlEnabled() const override { return Enabled(); }
    void SetControlEnabled(bool value) override { SetEnabled(value); }

    float HorizontalInput() const { return horizontalInput; }

private:
    Engine::Ref<MotorbikeControl> motorbikeControl;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    float horizontalInput = 0.0f;
};

}  // namespace App::SpecialVehicles

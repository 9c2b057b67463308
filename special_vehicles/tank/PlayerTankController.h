#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::SpecialVehicles {
class TankManager;
}

namespace App::Vehicles::Tank {

class TankController;

// The player's pedals and steering on a tank (WASD or the vehicle buttons), fed to its tracked drive each physics
// step while the tank is switched on. The steering ramps over 0.2 s, as a car's does.
class PlayerTankController : public Engine::Behaviour {
public:
    void OnCreate() override;
    void OnEnable() override { horizontalInput = 0.0f; }
    void FixedUpdate() override;

    float HorizontalInput() const { return horizontalInput; }

private:
    Engine::Ref<TankController> tankController;
    Engine::Ref<SpecialVehicles::TankManager> tankManager;
    float horizontalInput = 0.0f;
};

}  // namespace App::Vehicles::Tank

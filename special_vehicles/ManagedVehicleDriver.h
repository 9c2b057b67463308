#pragma once

#include "vehicles/AbstractVehicleDriver.h"

namespace App::Player::Definition {
class PlayerAnimatorHandler;
}

namespace App::SpecialVehicles {

// A driver whose vehicle has an on/off manager: the character is seated at once, the first frame switches
// the manager on, and the character steps out on the first frame that finds it switched off again.
class ManagedVehicleDriver : public Vehicles::AbstractVehicleDriver {
public:
    using AbstractVehicleDriver::AbstractVehicleDriver;

    void OnCreate() override;
    void Update() override;

protected:
    // Finds the vehicle's manager and switches it on; false when the vehicle has none.
    virtual bool Activate(Vehicles::VehicleComponents& vehicle) = 0;
    virtual bool ManagerActive() const = 0;
    virtual void ForgetManager() = 0;
    virtual void SetUseVehicleParameter(bool value) = 0;

    Player::Definition::PlayerAnimatorHandler* AnimatorHandler() const { return animatorHandler.Get(); }

private:
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    bool activated = false;
};

}  // namespace App::SpecialVehicles

#pragma once

#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/ManagedVehicleDriver.h"
#include "special_vehicles/TankManager.h"

namespace App::SpecialVehicles {

// Gets the character into the tank: seated at once at its seat, the tank switched on with him as its owner, and
// for the player the vehicle camera on the tank and the Tank screen. Stop switches the tank off, and the next
// frame puts the character down at the handle, upright, with the player's camera and the game screen back. The
// tank has no throw-out state.
class TankDriver : public ManagedVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    TankDriver()
        : ManagedVehicleDriver({VehicleType::Tank, &Handler::SittingInTankState, nullptr,
                                "A tank has no throw-out state", &Handler::UseTank, &Handler::SetUseTank}) {}

    void Update() override;
    void Stop() override;

    // What the tank last entered carries; false without one.
    bool HasMinigun() const;
    bool HasRockets() const;

protected:
    bool Activate(Vehicles::VehicleComponents& vehicle) override;
    bool ManagerActive() const override;
    // A kick-out or a reset lets the character go without Stop: the tank must not take input without him.
    void ForgetManager() override;

private:
    const TankManager* CurrentManager() const;

    Engine::Ref<TankManager> manager;
};

}  // namespace App::SpecialVehicles

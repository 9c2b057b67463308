#pragma once

#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/ManagedVehicleDriver.h"
#include "special_vehicles/TankManager.h"

namespace App::SpecialVehicles {

// Seats the character in the tank at once; Stop switches the tank off and the next frame lets the
// character out.
class TankDriver : public ManagedVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    TankDriver()
        : ManagedVehicleDriver({VehicleType::Tank, &Handler::SittingInTankState, nullptr, nullptr, &Handler::UseTank,
                                &Handler::SetUseTank}) {}

    void Stop() override;

protected:
    bool Activate(Vehicles::VehicleComponents& vehicle) override;
    bool ManagerActive() const override;
    void ForgetManager() override { manager = nullptr; }

private:
    Engine::Ref<TankManager> manager;
};

}  // namespace App::SpecialVehicles

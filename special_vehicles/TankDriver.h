#pragma once

#include "special_vehicles/ManagedVehicleDriver.h"
#include "special_vehicles/TankManager.h"

namespace App::SpecialVehicles {

// Seats the character in the tank at once; Stop switches the tank off and the next frame lets the
// character out.
class TankDriver : public ManagedVehicleDriver {
public:
    TankDriver() : ManagedVehicleDriver(VehicleType::Tank) {}

    void Stop() override;

protected:
    bool Activate(Vehicles::VehicleComponents& vehicle) override;
    bool ManagerActive() const override;
    void ForgetManager() override { manager = nullptr; }
    void SetUseVehicleParameter(bool value) override;

private:
    Engine::Ref<TankManager> manager;
};

}  // namespace App::SpecialVehicles

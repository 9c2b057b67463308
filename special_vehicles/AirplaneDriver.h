#pragma once

#include "special_vehicles/AirplaneManager.h"
#include "special_vehicles/ManagedVehicleDriver.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

// Seats the character in the airplane at once; Stop switches the airplane off and the next frame lets the
// character out. It counts as running only while bound to a airplane, so that a driver left bound to another
// kind never passes for this mode.
class AirplaneDriver : public ManagedVehicleDriver {
public:
    AirplaneDriver() : ManagedVehicleDriver(VehicleType::Airplane) {}

    bool Running() const override { return running && Vehicle() && Vehicle()->type == VehicleType::Airplane; }
    void Stop() override;

protected:
    bool Activate(Vehicles::VehicleComponents& vehicle) override;
    bool ManagerActive() const override;
    void ForgetManager() override { manager = nullptr; }
    // The airplane shares the tank's seated pose.
    void SetUseVehicleParameter(bool value) override;

private:
    Engine::Ref<AirplaneManager> manager;
};

}  // namespace App::SpecialVehicles

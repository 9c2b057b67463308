#pragma once

#include "special_vehicles/ManagedVehicleDriver.h"
#include "special_vehicles/OwnedVehicleManager.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

// Seats the character at once in a vehicle whose switch is its owner (airplane, mech); Stop switches the
// vehicle off and the next frame lets the character out. It counts as running only while bound to a vehicle
// of its own kind, so that a driver left bound to another kind never passes for this mode. The character
// takes the tank's seated pose.
class OwnedVehicleDriver : public ManagedVehicleDriver {
public:
    using ManagedVehicleDriver::ManagedVehicleDriver;

    bool Running() const override { return running && Vehicle() && Vehicle()->type == DriverType(); }
    void Stop() override;

protected:
    // The vehicle's own kind of switch, or null.
    virtual OwnedVehicleManager* FindManager(Vehicles::VehicleComponents& vehicle) const = 0;

    bool Activate(Vehicles::VehicleComponents& vehicle) override;
    bool ManagerActive() const override { return manager && manager->IsActive(); }
    void ForgetManager() override { manager = nullptr; }
    void SetUseVehicleParameter(bool value) override;

private:
    Engine::Ref<OwnedVehicleManager> manager;
};

}  // namespace App::SpecialVehicles

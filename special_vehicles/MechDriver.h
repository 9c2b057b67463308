#pragma once

#include "special_vehicles/ManagedVehicleDriver.h"
#include "special_vehicles/MechManager.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

// Seats the character in the mech at once; Stop switches the mech off and the next frame lets the
// character out. It counts as running only while bound to a mech, so that a driver left bound to another
// kind never passes for this mode.
class MechDriver : public ManagedVehicleDriver {
public:
    MechDriver() : ManagedVehicleDriver(VehicleType::Mech) {}

    bool Running() const override { return running && Vehicle() && Vehicle()->type == VehicleType::Mech; }
    void Stop() override;

protected:
    bool Activate(Vehicles::VehicleComponents& vehicle) override;
    bool ManagerActive() const override;
    void ForgetManager() override { manager = nullptr; }
    // The mech shares the tank's seated pose.
    void SetUseVehicleParameter(bool value) override;

private:
    Engine::Ref<MechManager> manager;
};

}  // namespace App::SpecialVehicles

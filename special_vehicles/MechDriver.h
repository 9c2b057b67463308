#pragma once

#include "special_vehicles/MechManager.h"
#include "special_vehicles/OwnedVehicleDriver.h"

namespace App::SpecialVehicles {

// Drives the mech: seated at once, out the frame after Stop.
class MechDriver : public OwnedVehicleDriver {
public:
    MechDriver() : OwnedVehicleDriver(VehicleType::Mech, "Player can not be throwed from a Mech") {}

protected:
    OwnedVehicleManager* FindManager(Vehicles::VehicleComponents& vehicle) const override {
        return vehicle.GetComponent<MechManager>();
    }
};

}  // namespace App::SpecialVehicles

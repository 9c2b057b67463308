#pragma once

#include "special_vehicles/AirplaneManager.h"
#include "special_vehicles/OwnedVehicleDriver.h"

namespace App::SpecialVehicles {

// Drives the airplane: seated at once, out the frame after Stop.
class AirplaneDriver : public OwnedVehicleDriver {
public:
    AirplaneDriver() : OwnedVehicleDriver(VehicleType::Airplane) {}

protected:
    OwnedVehicleManager* FindManager(Vehicles::VehicleComponents& vehicle) const override {
        return vehicle.GetComponent<AirplaneManager>();
    }
};

}  // namespace App::SpecialVehicles

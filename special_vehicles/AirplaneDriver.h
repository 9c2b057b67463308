#pragma once

#include "special_vehicles/AirplaneManager.h"
#include "special_vehicles/OwnedVehicleDriver.h"

namespace App::SpecialVehicles {

// Drives the airplane: seated at once, out the frame after Stop.
class AirplaneDriver : public OwnedVehicleDriver {
public:
    AirplaneDriver() : OwnedVehicleDriver(VehicleType::Airplane, "Player can not be thrown out from an Aircraft") {}

protected:
    OwnedVehicleManager* FindManager(Vehicles::VehicleComponents& vehicle) const override {
        return vehicle.GetComponent<AirplaneManager>();
    }
};

}  // namespace App::SpecialVehicles

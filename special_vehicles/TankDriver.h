#pragma once

#include "vehicles/AbstractVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the tank and off it again.
class TankDriver : public Vehicles::AbstractVehicleDriver {
public:
    TankDriver() : AbstractVehicleDriver(VehicleType::Tank) {}
};

}  // namespace App::SpecialVehicles

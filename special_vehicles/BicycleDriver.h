#pragma once

#include "vehicles/AbstractVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the bicycle and off it again.
class BicycleDriver : public Vehicles::AbstractVehicleDriver {
public:
    BicycleDriver() : AbstractVehicleDriver(VehicleType::Bicycle) {}
};

}  // namespace App::SpecialVehicles

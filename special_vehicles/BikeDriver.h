#pragma once

#include "vehicles/AbstractVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the motorbike and off it again.
class BikeDriver : public Vehicles::AbstractVehicleDriver {
public:
    BikeDriver() : AbstractVehicleDriver(VehicleType::Bike) {}
};

}  // namespace App::SpecialVehicles

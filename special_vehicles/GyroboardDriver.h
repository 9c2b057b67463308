#pragma once

#include "vehicles/AbstractVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the gyroboard and off it again.
class GyroboardDriver : public Vehicles::AbstractVehicleDriver {
public:
    GyroboardDriver() : AbstractVehicleDriver(VehicleType::Gyroboard) {}
};

}  // namespace App::SpecialVehicles

#pragma once

#include "vehicles/AbstractVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the helicopter and off it again.
class HelicopterDriver : public Vehicles::AbstractVehicleDriver {
public:
    HelicopterDriver() : AbstractVehicleDriver(VehicleType::Helicopter) {}
};

}  // namespace App::SpecialVehicles

#pragma once

#include "vehicles/AbstractVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the skateboard and off it again.
class SkateboardDriver : public Vehicles::AbstractVehicleDriver {
public:
    SkateboardDriver() : AbstractVehicleDriver(VehicleType::Skateboard) {}
};

}  // namespace App::SpecialVehicles

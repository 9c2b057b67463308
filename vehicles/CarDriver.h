#pragma once

#include "vehicles/AbstractVehicleDriver.h"

namespace App::Vehicles {

class CarDriver : public AbstractVehicleDriver {
public:
    CarDriver() : AbstractVehicleDriver(VehicleType::Car) {}
};

}  // namespace App::Vehicles

#pragma once

#include "vehicles/AbstractVehicleDriver.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

// Gets the character into the airplane. It counts as running only while bound to a airplane, so that a
// driver left bound to another kind never passes for this mode.
class AirplaneDriver : public Vehicles::AbstractVehicleDriver {
public:
    AirplaneDriver() : AbstractVehicleDriver(VehicleType::Airplane) {}

    bool Running() const override { return running && Vehicle() && Vehicle()->type == VehicleType::Airplane; }
};

}  // namespace App::SpecialVehicles

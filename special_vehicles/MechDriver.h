#pragma once

#include "vehicles/AbstractVehicleDriver.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

// Gets the character into the mech. It counts as running only while bound to a mech, so that a
// driver left bound to another kind never passes for this mode.
class MechDriver : public Vehicles::AbstractVehicleDriver {
public:
    MechDriver() : AbstractVehicleDriver(VehicleType::Mech) {}

    bool Running() const override { return running && Vehicle() && Vehicle()->type == VehicleType::Mech; }
};

}  // namespace App::SpecialVehicles

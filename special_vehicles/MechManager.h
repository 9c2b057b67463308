#pragma once

#include "special_vehicles/OwnedVehicleManager.h"

namespace App::SpecialVehicles {

// The mech's on/off switch.
class MechManager : public OwnedVehicleManager {};

}  // namespace App::SpecialVehicles

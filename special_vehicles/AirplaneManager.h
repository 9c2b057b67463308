#pragma once

#include "special_vehicles/OwnedVehicleManager.h"

namespace App::SpecialVehicles {

// The airplane's on/off switch.
class AirplaneManager : public OwnedVehicleManager {};

}  // namespace App::SpecialVehicles

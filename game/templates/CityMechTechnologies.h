#pragma once

#include <vector>

#include "game/templates/WarVehiclePoints.h"

namespace App::Content {

// The places of the city's mechs with an add-on, parked on the north field beyond the ring road, clear of its
// lanes and east of the plain mech: one with the jetpack and one with the roller. The mechs' spawner parks them.
std::vector<WarVehiclePlace> MechTechnologyPlaces();

}  // namespace App::Content

#pragma once

namespace App::Content {

// The city's drivable tanks, parked one behind the other on the field south of the ring road, facing east: the
// battle tank and, behind it, the acid tank. With them the hint that asks a newcomer to find one.
void PlaceTanks();

}  // namespace App::Content

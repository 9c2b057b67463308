#pragma once

namespace App::Content {

// The city's drivable tanks: the points of the tank spawner, two on the field south of the ring road where the
// battle tank and, behind it, the acid tank stand facing east from the start, and free ones on the fields round
// the city that the spawner fills when a tank has gone. With them the hint that asks a newcomer to find one.
void PlaceTanks();

}  // namespace App::Content

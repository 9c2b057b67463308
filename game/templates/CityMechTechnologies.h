#pragma once

namespace App::Content {

// The city's mechs with an add-on, parked on the north field beyond the ring road, clear of its lanes and east
// of the plain mech: one with the jetpack and one with the roller.
void PlaceMechTechnologies();

}  // namespace App::Content

#pragma once

namespace App::Content {

// The city's drivable mechs: the points of the mech spawner, three on the north field beyond the ring road where
// the plain mech and the mechs with add-ons stand from the start, clear of its lanes, and free ones on the fields
// round the city that the spawner fills when a mech has gone.
void PlaceMechs();

}  // namespace App::Content

#pragma once

namespace App::Content {

// The city's plain drivable mech, parked on the north field beyond the ring road, clear of its lanes (the mechs
// with add-ons stand beside it).
void PlaceMechs();

}  // namespace App::Content

#pragma once

namespace App::Content {

// The enemy helicopters' circuits over the city: three round paths 45 m up (above every roof), each with its
// helicopter, over the south-west, the south-east and the north of the city, so that anywhere in the city the
// player is within reach of one. A circuit and its helicopter are off until the player is near it and wanted
// with three stars or more. Placed after the player and the wanted level, which the circuits look up when they
// first check.
void PlaceHelicopterCircuits();

}  // namespace App::Content

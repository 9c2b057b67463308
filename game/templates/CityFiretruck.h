#pragma once

namespace App::Content {

// The fire truck parked on the road south of the park, kept there around the player like the parked cars.
void PlaceFiretruck();

}  // namespace App::Content

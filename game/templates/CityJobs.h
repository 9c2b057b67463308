#pragma once

#include <glm/glm.hpp>

namespace App::Content {

// Where the passenger jobs go: the places of the taxi, bus and ambulance jobs at the far corners and sides
// of the city, each with its marker, and the hospital's place before its door; a taxi among the parked cars on
// the road west of the park, the bus in the depot and a police car before the police station; the police job's
// objectives, cars to destroy. The customers are civilians from the scene's pool.
void PlaceVehicleJobs();

}  // namespace App::Content

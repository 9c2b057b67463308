#pragma once

#include <cstdint>

namespace App::Vehicles {

// What a vehicle's turret does each frame: stand still, return to the pose it started in, follow the player's
// camera, or aim at a target point.
enum class TankTowerState : std::int32_t { Stay = 0, Home = 1, PlayerControl = 2, Target = 3 };

}  // namespace App::Vehicles

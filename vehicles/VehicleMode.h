#pragma once

#include <cstdint>

namespace App::Vehicles {

// Who controls a car-like vehicle. Authored data stores the values.
enum class VehicleMode : std::int32_t {
    Empty = 0,
    Player = 1,
    AI = 2,
};

}  // namespace App::Vehicles

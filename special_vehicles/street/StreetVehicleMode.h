#pragma once

#include <cstdint>

namespace App::SpecialVehicles {

// Who holds a street vehicle up. Authored data stores the values.
enum class StreetVehicleMode : std::int32_t {
    // Held upright for a moment; falls Free unless renewed or claimed.
    EmptyStanding = 0,
    // Nothing holds it: it falls over under physics.
    Free = 1,
    Player = 2,
    // Moved by its AI rider's navigation agent, not by physics.
    AI = 3,
};

}  // namespace App::SpecialVehicles

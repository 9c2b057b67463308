#pragma once

#include <cstdint>

namespace App {

// The drivable kinds of vehicle. Input picks the vehicle weapon buttons by it and the HUD keys its vehicle
// icons by it; authored data names the kinds, so the values are fixed.
enum class VehicleType : std::int32_t {
    Car = 0,
    Bike = 1,  // the motorbike
    Helicopter = 2,
    Bicycle = 3,
    Gyroboard = 4,
    Tank = 5,
    Skateboard = 6,
    Mech = 7,
    Airplane = 8,
};

}  // namespace App

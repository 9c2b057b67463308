#pragma once

#include <cstdint>

namespace App {

// The catalogue categories of vehicles, in the order of the vehicle catalogue's arrays.
enum class VehicleCategory : std::int32_t {
    CommonCar = 0,
    SportCar = 1,
    PoliceCar = 2,
    TaxiCar = 3,
    AmbulanceCar = 4,
    FiretruckCar = 5,
    GarbageTruckCar = 6,
    Motorbike = 7,
    Skateboard = 8,
    Bicycle = 9,
    Gyroboard = 10,
    Tank = 11,
    TankAI = 12,
    Mech = 13,
    MechAI = 14,
    Airplane = 15,
    AirplaneAI = 16,
};

}  // namespace App

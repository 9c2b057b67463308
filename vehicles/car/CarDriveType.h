#pragma once

#include <cstdint>

namespace App::Vehicles {

// Which wheels of a car get the engine's torque. Authored data stores the values.
enum class CarDriveType : std::int32_t {
    FrontWheelDrive = 0,
    RearWheelDrive = 1,
    FourWheelDrive = 2,
};

// The unit a car's top speed is authored in.
enum class SpeedType : std::int32_t {
    MPH = 0,
    KPH = 1,
};

}  // namespace App::Vehicles

#pragma once

#include <cstdint>

namespace App::Vehicles {

// The kind of passenger job a vehicle offers.
enum class TaxiType : std::int32_t { Taxi = 0, Ambulance = 1, Bus = 2 };

}  // namespace App::Vehicles

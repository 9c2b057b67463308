#pragma once

#include <cstdint>

namespace App::Vehicles {

// Direction of travel of a lane: along the segments' forward axis (first to last segment) or against it.
enum class TrafficRoutePolarity : std::int32_t { Positive = 0, Opposite = 1 };

}  // namespace App::Vehicles

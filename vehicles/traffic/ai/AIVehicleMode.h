#pragma once

namespace App::Vehicles {

// An AI car's way of being driven; exactly one is active at a time.
enum class AIVehicleMode : int {
    Common = 0,  // following its lane in traffic
    Target = 1,  // driving to a point or a transform, avoiding obstacles
    Manual = 2,  // throttle and steering set by another script
};

}  // namespace App::Vehicles

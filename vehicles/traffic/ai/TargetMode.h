#pragma once

namespace App::Vehicles {

// What the targeting driver drives to.
enum class TargetMode : int {
    Default = 0,    // a transform or a free point
    Road = 1,       // a point on the road
    RoadPoint = 2,  // a point on the car's own lane, kept running ahead of it
};

}  // namespace App::Vehicles

#pragma once

#include <glm/glm.hpp>

namespace App::Vehicles {

class RoadSegment;
class TrafficRoute;

// A car's progress along its road: the route position (distance from the route's beginning in its direction
// of travel) of its reference point.
class RoadSeekProgress {
public:
    float Position() const { return position; }
    void UpdateStates(const RoadSegment& roadSegment, const TrafficRoute& route, const glm::vec3& worldPosition);

private:
    float position = 0.0f;
};

}  // namespace App::Vehicles

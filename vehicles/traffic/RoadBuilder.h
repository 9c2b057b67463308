#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "vehicles/traffic/TrafficRoutePolarity.h"

namespace Engine {
class Transform;
}

namespace App::Vehicles {

class Road;
class RouteConnector;
class TrafficRoute;

// Lays out road network data in code, as the scene builders author everything else: a road through a row of
// points with a `TrafficNode` collider on each segment, its lanes, and the connectors between lanes.
class RoadBuilder {
public:
    // Half the height of a segment's collider: thin, lying on the road.
    static constexpr float ColliderHalfHeight = 0.1f;

    // A road of straight segments from each point to the next (at least two points), each segment's collider
    // `width` wide, under the parent; lengths and sums are set up at once.
    static Road& BuildRoad(Engine::Transform& parent, const std::string& name, const std::vector<glm::vec3>& points,
                           float width, float maxSpeed = 14.0f);
    static TrafficRoute& AddRoute(Road& road, TrafficRoutePolarity polarity, float offset, bool sharpCurved = false);
    // The mother route continues into any of the children.
    static RouteConnector& Split(TrafficRoute& mother, const std::vector<TrafficRoute*>& children);
    // Each of the routes continues into the mother.
    static RouteConnector& Merge(const std::vector<TrafficRoute*>& routes, TrafficRoute& mother);
};

}  // namespace App::Vehicles

#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::Vehicles {

class TrafficRoute;

// Joins lanes end to beginning: the mother route splits into the children, and each child continues into
// the mother (a merge, seen from the children).
class RouteConnector : public Engine::Behaviour {
public:
    Engine::Ref<TrafficRoute> motherRoute;
    std::vector<Engine::Ref<TrafficRoute>> childRoutes;
};

}  // namespace App::Vehicles

#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::Vehicles {

class Road;
class RoadSegment;
class TrafficRoute;

// The scene's road network: every road below it, collected when it is created.
class RoadsContainer : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Road>> roads;

    void OnCreate() override;
    // Collects the roads below it again, for a builder that added them after the container was created.
    void CollectRoads();

    // A random lane position on a segment whose middle is farther than minDistance from the player, facing the
    // direction of travel; false (with none, the zero position and no turn) after 16 attempts without one.
    bool GetCarInFirePosition(const glm::vec3& playerPosition, float minDistance, RoadSegment*& segment,
                              TrafficRoute*& route, glm::vec3& position, glm::quat& rotation) const;
};

}  // namespace App::Vehicles

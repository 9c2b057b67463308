/*
 * Holds the list of roads and picks random lane positions away from the player. Each attempt draws
 * a road, walks its segment chain from the start and takes the first segment that is far enough,
 * then draws one of the road's lanes.
 */
#include "vehicles/traffic/RoadsContainer.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/TrafficRoute.h"

namespace App::Vehicles {

namespace {
constexpr int CarInFireAttempts = 16;
}

void RoadsContainer::OnCreate() { CollectRoads(); }

void RoadsContainer::CollectRoads() {
    roads.clear();
    for (Road* road : GetComponentsInChildren<Road>(true)) roads.emplace_back(road);
}

bool RoadsContainer::GetCarInFirePosition(const glm::vec3& playerPosition, float minDistance, RoadSegment*& segment,
                                          TrafficRoute*& route, glm::vec3& position, glm::quat& rotation) const {
    if (!roads.empty()) {
        for (int attempt = 0; attempt < CarInFireAttempts; ++attempt) {
            const Road* road = roads[Engine::Random::Range(0, static_cast<int>(roads.size()))].Get();
            if (!road || road->routes.empty()) continue;
            // The walk is in chain order, so of several distant segments the one nearest the
            // road's beginning wins.
            for (RoadSegment* candidate = road->firstRoadSegment.Get(); candidate;
                 candidate = candidate->nextSegment.Get()) {
                glm::vec3 middle = (candidate->Transform().Position() + candidate->GetEndPosition()) * 0.5f;
                if (glm::distance(middle, playerPosition) <= minDistance) continue;
                TrafficRoute* chosen =
                    road->routes[Engine::Random::Range(0, static_cast<int>(road->routes.size()))].Get();
                const Engine::Transform& frame = candidate->Transform();
                segment = candidate;
                route = chosen;
                // The lane lies beside the axis: an offset of -2 moves the point 2 to the left of
                // the segment's middle.
                position = middle + frame.Right() * chosen->offset;
                rotation = frame.Rotation();
                // A lane against the axis needs a half turn about the world's up axis to face its
                // traffic.
                if (!chosen->IsPositive())
                    rotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)) * rotation;
                return true;
            }
        }
    }
    // The outputs are written on failure too, so no stale values reach the caller.
    segment = nullptr;
    route = nullptr;
    position = glm::vec3(0.0f);
    rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return false;
}

}  // namespace App::Vehicles

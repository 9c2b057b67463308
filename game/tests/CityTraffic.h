#pragma once

#include <vector>

#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/classification/VehicleCategory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/parking/VehicleSpawner.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/RoadsContainer.h"
#include "vehicles/traffic/TrafficRoute.h"

namespace App::Testing {

// The lanes of the game city's streets (the roads between crossroads).
inline std::vector<Vehicles::TrafficRoute*> StreetLanes(const Vehicles::RoadsContainer& roads) {
    std::vector<Vehicles::TrafficRoute*> lanes;
    for (const auto& road : roads.roads)
        if (road->GameObject().Name() == "Street")
            for (const auto& route : road->routes) lanes.push_back(route.Get());
    return lanes;
}

// AI cars from the catalogue spread evenly over the street lanes of the loaded city, each facing its way of
// travel, placed by the scene's vehicle spawner; more cars than lanes share lanes a fifth of a street apart.
inline std::vector<Engine::Ref<Vehicles::VehicleComponents>> PlaceStreetTraffic(int count) {
    auto* roads = Engine::FindObjectOfType<Vehicles::RoadsContainer>();
    auto* spawner = Engine::FindObjectOfType<Vehicles::VehicleSpawner>();
    const auto car = Engine::FindObjectOfType<PrefabsManager>()->GetRandomVehicle(VehicleCategory::CommonCar);
    const std::vector<Vehicles::TrafficRoute*> lanes = StreetLanes(*roads);
    std::vector<Engine::Ref<Vehicles::VehicleComponents>> cars;
    for (int i = 0; i < count; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i) * lanes.size() / static_cast<std::size_t>(count);
        Vehicles::TrafficRoute& lane = *lanes[slot % lanes.size()];
        const float share = 0.3f + 0.2f * static_cast<float>(i % 3);
        Vehicles::RoadSegment* segment = nullptr;
        const glm::vec3 at = lane.GetPosition(lane.road->Length() * share, segment);
        const glm::vec3 travel = segment->Transform().Forward() * (lane.IsPositive() ? 1.0f : -1.0f);
        Engine::GameObject* placed = spawner->SpawnAIVehicle(*car, at, Engine::Mathf::LookRotation(travel));
        cars.emplace_back(placed->GetComponent<Vehicles::VehicleComponents>());
    }
    return cars;
}

}  // namespace App::Testing

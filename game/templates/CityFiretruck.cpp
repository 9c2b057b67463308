#include "game/templates/CityFiretruck.h"

#include <glm/glm.hpp>

#include "game/templates/City.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "vehicles/parking/CarSpawnPoint.h"
#include "vehicles/parking/EmptyCarSpawner.h"

namespace App::Content {

namespace {
constexpr const char* FiretruckId = "Firetruck";
// What must be free around the spot for the truck to be placed: its length and width with a little room.
constexpr glm::vec3 FiretruckBounds{1.3f, 1.2f, 3.8f};
}  // namespace

// A parking of its own, so that the truck is never taken for one of the spots' ordinary cars.
void PlaceFiretruck() {
    auto* parking = Engine::GameObject::Create("FiretruckParking");
    parking->SetActive(false);
    auto* spot = Engine::GameObject::Create("FiretruckSpot", &parking->Transform());
    spot->Transform().SetPosition(CityPlan::DepotBayPosition(CityPlan::DepotBay::Firetruck));
    spot->Transform().SetEulerAngles({0.0f, CityPlan::DepotYaw, 0.0f});
    auto* point = spot->AddComponent<Vehicles::CarSpawnPoint>();
    point->vehicleID = FiretruckId;
    point->bounds.extents = FiretruckBounds;
    parking->AddComponent<Vehicles::EmptyCarSpawner>();
    parking->SetActive(true);
}

}  // namespace App::Content

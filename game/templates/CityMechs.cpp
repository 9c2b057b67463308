#include "game/templates/CityMechs.h"

#include <vector>

#include <glm/glm.hpp>

#include "ai/MechSpawner.h"
#include "game/templates/City.h"
#include "game/templates/CityMechTechnologies.h"
#include "game/templates/MechTemplates.h"
#include "game/templates/WarVehiclePoints.h"

namespace App::Content {

namespace {
// The field is at the roads' level; facing south, toward the city.
constexpr float FieldZ = CityPlan::HalfExtent + 16.0f;
constexpr float FacingSouth = 180.0f;
constexpr glm::vec3 MechAt{-12.0f, -CityPlan::KerbHeight, FieldZ};
// Free places on the fields round the city, facing it: whichever is more than 200 m from the player gets a mech
// after one of the parked ones has gone.
constexpr float FieldOffset = CityPlan::HalfExtent + 16.0f;
constexpr glm::vec3 NorthWestAt{-60.0f, -CityPlan::KerbHeight, FieldZ};
constexpr glm::vec3 WestAt{-FieldOffset, -CityPlan::KerbHeight, -60.0f};
constexpr glm::vec3 EastAt{FieldOffset, -CityPlan::KerbHeight, 60.0f};
}  // namespace

void PlaceMechs() {
    std::vector<WarVehiclePlace> places{{MechTemplate(MechTechnologyKind::None), MechAt, FacingSouth}};
    for (const WarVehiclePlace& place : MechTechnologyPlaces()) places.push_back(place);
    places.push_back({nullptr, NorthWestAt, FacingSouth});
    places.push_back({nullptr, WestAt, 90.0f});
    places.push_back({nullptr, EastAt, -90.0f});
    BuildWarVehiclePoints<AI::MechSpawner, AI::MechSpawnPoint>("MechSpawner", places);
}

}  // namespace App::Content

#include "game/templates/CityTank.h"

#include <array>

#include <glm/glm.hpp>

#include "ai/TankSpawnPoint.h"
#include "ai/TankSpawner.h"
#include "game/templates/City.h"
#include "game/templates/TankTemplates.h"
#include "game/templates/WarVehiclePoints.h"

namespace App::Content {

namespace {
// On the south field, clear of the ring road's lanes and of what stands on the other fields (the depot west,
// the landfill and the airfield east), one behind the other facing east, with the length of the field ahead.
constexpr float FieldZ = -(CityPlan::HalfExtent + 16.0f);
constexpr float FacingEast = 90.0f;
constexpr glm::vec3 BattleTankAt{-30.0f, -CityPlan::KerbHeight, FieldZ};
constexpr glm::vec3 AcidTankAt{-50.0f, -CityPlan::KerbHeight, FieldZ};
// Free places on the fields round the city, east and west, facing the city: whichever is more than 200 m from
// the player gets a tank after one of the parked ones has gone.
constexpr float FieldOffset = CityPlan::HalfExtent + 16.0f;
constexpr glm::vec3 SouthEastAt{60.0f, -CityPlan::KerbHeight, FieldZ};
constexpr glm::vec3 WestAt{-FieldOffset, -CityPlan::KerbHeight, 60.0f};
constexpr glm::vec3 EastAt{FieldOffset, -CityPlan::KerbHeight, -60.0f};
}  // namespace

void PlaceTanks() {
    const std::array<WarVehiclePlace, 5> places{{
        {TankTemplate(), BattleTankAt, FacingEast},
        {AcidTankTemplate(), AcidTankAt, FacingEast},
        {nullptr, SouthEastAt, -90.0f},
        {nullptr, WestAt, 90.0f},
        {nullptr, EastAt, -90.0f},
    }};
    BuildWarVehiclePoints<AI::TankSpawner, AI::TankSpawnPoint>("TankSpawner", places);
    BuildFindTankHint();
}

}  // namespace App::Content

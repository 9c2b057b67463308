#include "game/templates/CityJobs.h"

#include <cmath>

#include "game/templates/CarTemplates.h"
#include "game/templates/City.h"
#include "game/templates/Graybox.h"
#include "gui/objectives/CrimeObjectives.h"
#include "gui/objectives/ObjectiveDestroyVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "vehicles/jobs/TaxiSpot.h"
#include "vehicles/jobs/TaxiSpots.h"
#include "vehicles/parking/CarSpawnPoint.h"
#include "vehicles/parking/EmptyCarSpawner.h"

namespace App::Content {

namespace {

// The parked cars' lane on the west half of the road west of the park, heading south.
float WestKerbX() { return CityPlan::RoadLine(1) - CityPlan::RoadWidth / 2.0f + 1.2f; }
constexpr float FacingSouth = 180.0f;
constexpr float TaxiSpotAlong = -54.0f;
constexpr float FacingWest = -90.0f;
// Before the police station's door.
constexpr float PoliceCarAlong = 56.0f;
// What must be free around the bus's spot: its length and width with a little room.
constexpr glm::vec3 BusBounds{1.5f, 1.6f, 5.3f};
constexpr glm::vec4 MarkerColour{1.0f, 0.85f, 0.1f, 1.0f};

// On the pavement at the block's edge, a step from the kerb: the corners and the outer sides of the ring of
// blocks, so that wherever the player is, some places lie more than 100 m away.
constexpr float Edge = CityPlan::BlockPitch + CityPlan::BlockSize / 2.0f - CityPlan::PavementWidth / 2.0f;
constexpr glm::vec2 jobPlaces[] = {{-Edge, -Edge}, {Edge, -Edge}, {-Edge, Edge}, {Edge, Edge},
                                   {-Edge, 0.0f},  {Edge, 0.0f},  {0.0f, -Edge}, {0.0f, Edge}};
// Before the hospital's door, on the pavement of the street south of it.
constexpr glm::vec2 HospitalPlace{-56.0f, CityPlan::BlockPitch - CityPlan::BlockSize / 2.0f + CityPlan::PavementWidth / 2.0f};

// Facing the nearer road, where the vehicle stops.
float YawToRoad(const glm::vec2& at) {
    if (std::abs(at.x) >= std::abs(at.y)) return at.x < 0.0f ? -90.0f : 90.0f;
    return at.y < 0.0f ? 180.0f : 0.0f;
}

Vehicles::TaxiSpot* MakePlace(const char* name, Engine::Transform* parent, const glm::vec2& at, float yaw) {
    Engine::GameObject* place = Engine::GameObject::Create(name, parent);
    place->Transform().SetPosition({at.x, 0.0f, at.y});
    place->Transform().SetEulerAngles({0.0f, yaw, 0.0f});
    // A pad on the pavement and a pole that shows it down the street; no collider, nobody trips on it.
    Engine::GameObject* marker = Engine::GameObject::Create("Marker", &place->Transform());
    AddGrayboxVisual(*marker, Engine::PrimitiveMeshes::Box(), {2.0f, 0.04f, 2.0f}, {0.0f, 0.02f, 0.0f}, MarkerColour);
    AddGrayboxVisual(*marker, Engine::PrimitiveMeshes::Box(), {0.2f, 5.0f, 0.2f}, {0.0f, 2.5f, 0.0f}, MarkerColour);
    auto* spot = place->AddComponent<Vehicles::TaxiSpot>();
    spot->spotObject = marker;
    return spot;
}

void BuildTaxiSpots() {
    Engine::GameObject* root = Engine::GameObject::Create("TaxiSpots");
    root->SetActive(false);
    for (const glm::vec2& at : jobPlaces) MakePlace("TaxiSpot", &root->Transform(), at, YawToRoad(at));
    auto* spots = root->AddComponent<Vehicles::TaxiSpots>();
    // Apart from the others: only the ambulance ends there.
    spots->hospitalSpot = MakePlace("HospitalSpot", nullptr, HospitalPlace, 180.0f);
    root->SetActive(true);
}

// A parking spot of its own with its own spawner, so that the park's parking spots are drawn as before. The
// spot names the vehicle by catalogue id or, for one the catalogue leaves out, by template.
Vehicles::CarSpawnPoint* MakeJobParking(const char* name, const glm::vec3& at, float yaw, const glm::vec3& bounds) {
    auto* parking = Engine::GameObject::Create(name);
    parking->SetActive(false);
    auto* spot = Engine::GameObject::Create("Spot", &parking->Transform());
    spot->Transform().SetPosition(at);
    spot->Transform().SetEulerAngles({0.0f, yaw, 0.0f});
    auto* point = spot->AddComponent<Vehicles::CarSpawnPoint>();
    point->bounds.extents = bounds;
    parking->AddComponent<Vehicles::EmptyCarSpawner>();
    return point;
}

void Activate(Vehicles::CarSpawnPoint& spot) { spot.Transform().Parent()->GameObject().SetActive(true); }

// The taxi on the west kerb of the road west of the park, heading south, between its parking spots and well
// clear of the crossroads behind it; the bus in the depot; the police car before the police station, on the
// north kerb of the street south of it, heading west.
void ParkJobVehicles() {
    const glm::vec3 carBounds = Vehicles::CarSpawnPoint::Box{}.extents;
    Vehicles::CarSpawnPoint* taxi =
        MakeJobParking("TaxiParking", {WestKerbX(), -CityPlan::KerbHeight, TaxiSpotAlong}, FacingSouth, carBounds);
    taxi->vehicleID = "Taxi";
    Activate(*taxi);
    // The bus is in no category of the catalogue: a random pick must never give one.
    Vehicles::CarSpawnPoint* bus =
        MakeJobParking("BusParking", CityPlan::DepotBayPosition(CityPlan::DepotBay::Bus), CityPlan::DepotYaw, BusBounds);
    bus->vehiclePrefab = CarTemplate("Bus");
    Activate(*bus);
    const float northKerbZ = CityPlan::RoadLine(2) + CityPlan::RoadWidth / 2.0f - 1.2f;
    Vehicles::CarSpawnPoint* police =
        MakeJobParking("PoliceParking", {PoliceCarAlong, -CityPlan::KerbHeight, northKerbZ}, FacingWest, carBounds);
    police->vehicleID = "PoliceSedan";
    Activate(*police);
}

// The police job's objectives: cars to destroy, each made where its objective stands when the job starts, on
// kerb lanes away from the park.
void BuildPoliceObjectives() {
    const struct {
        glm::vec3 at;
        const char* vehicleID;
        int text;
    } targets[] = {
        {{-60.0f, -CityPlan::KerbHeight, CityPlan::RoadLine(1) - CityPlan::RoadWidth / 2.0f + 1.2f}, "Sedan", 8000},
        {{CityPlan::RoadLine(3) - CityPlan::RoadWidth / 2.0f + 1.2f, -CityPlan::KerbHeight, -40.0f}, "Coupe", 8001},
    };
    Engine::GameObject* pool = Engine::GameObject::Create("CrimeObjectives");
    pool->SetActive(false);
    for (const auto& target : targets) {
        Engine::GameObject* place = Engine::GameObject::Create("DestroyVehicle", &pool->Transform());
        place->Transform().SetPosition(target.at);
        auto* objective = place->AddComponent<GUI::ObjectiveDestroyVehicle>();
        objective->vehicleToSpawnID = target.vehicleID;
        objective->shortDescriptionID = target.text;
    }
    pool->AddComponent<GUI::CrimeObjectives>();
    pool->SetActive(true);
}

}  // namespace

void PlaceVehicleJobs() {
    BuildTaxiSpots();
    ParkJobVehicles();
    BuildPoliceObjectives();
}

}  // namespace App::Content

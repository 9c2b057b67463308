#include "game/templates/CityGarbage.h"

#include <string>

#include <glm/glm.hpp>

#include "game/templates/City.h"
#include "game/templates/GarbageTemplates.h"
#include "game/templates/Graybox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "vehicles/garbage/DumpsterController.h"
#include "vehicles/garbage/GarbageSettings.h"
#include "vehicles/parking/CarSpawnPoint.h"
#include "vehicles/parking/EmptyCarSpawner.h"

namespace App::Content {

namespace {

using Engine::GameObject;
namespace Garbage = Vehicles::Garbage;

struct ContainerPlace {
    glm::vec3 at;
    // Turns the container's road side (local +X) towards its road.
    float yaw;
};

// On the pavements facing the streets around the park, clear of the lamps, doors and parking spots.
constexpr float Kerbside = 35.3f;
constexpr ContainerPlace containerPlaces[] = {
    {{Kerbside, 0.0f, -50.0f}, 180.0f}, {{Kerbside, 0.0f, 50.0f}, 180.0f},  // east of the road east of the park
    {{-Kerbside, 0.0f, -50.0f}, 0.0f},  {{-Kerbside, 0.0f, 50.0f}, 0.0f},   // west of the road west of the park
    {{4.0f, 0.0f, Kerbside}, 90.0f},    {{4.0f, 0.0f, -Kerbside}, -90.0f},  // north and south of the park
};

constexpr const char* GarbageTruckId = "GarbageTruck";

// On the field beyond the ring road's east side, where the truck drives straight off the road.
constexpr glm::vec3 LandfillAt{CityPlan::HalfExtent + 16.0f, -CityPlan::KerbHeight, 0.0f};

constexpr glm::vec4 Charred{0.12f, 0.11f, 0.1f, 1.0f};

// A burned-out container in the container's size, pushed about by the blast.
GameObject* MakeWreck(GameObject& holder) {
    constexpr glm::vec3 Size{1.2f, 1.3f, 1.8f};
    GameObject* wreck = MakeEmpty("DumpsterWreck", holder.Transform(), glm::vec3(0.0f));
    wreck->AddComponent<Engine::BoxCollider>()->SetCenter({0.0f, Size.y / 2.0f, 0.0f});
    wreck->GetComponent<Engine::BoxCollider>()->SetSize(Size);
    wreck->AddComponent<Engine::Rigidbody>()->SetMass(Garbage::GarbageSettings::LiftingDumpsterMass);
    AddGrayboxVisual(*wreck, Engine::PrimitiveMeshes::Box(), Size, {0.0f, Size.y / 2.0f, 0.0f}, Charred);
    wreck->SetActive(false);
    return wreck;
}

void PlaceContainers() {
    for (const ContainerPlace& place : containerPlaces) {
        GameObject* holder = GameObject::Create("DumpsterPlace");
        holder->SetActive(false);
        holder->Transform().SetPosition(place.at);
        GameObject* container = Engine::Instantiate(*DumpsterTemplate(), place.at,
                                                    Engine::Mathf::Euler(0.0f, place.yaw, 0.0f), &holder->Transform());
        // The job offers only containers of this name.
        container->SetName(std::string(Garbage::GarbageSettings::ReallyDumpsterName));
        auto* controller = holder->AddComponent<Garbage::DumpsterController>();
        controller->FreshDumpster = container;
        controller->Wreck = MakeWreck(*holder);
        holder->SetActive(true);
    }
}

void ParkGarbageTruck() {
    GameObject* parking = GameObject::Create("GarbageTruckParking");
    parking->SetActive(false);
    GameObject* spot = GameObject::Create("ParkingSpot", &parking->Transform());
    spot->Transform().SetPosition(CityPlan::DepotBayPosition(CityPlan::DepotBay::GarbageTruck));
    spot->Transform().SetEulerAngles({0.0f, CityPlan::DepotYaw, 0.0f});
    spot->AddComponent<Vehicles::CarSpawnPoint>()->vehicleID = GarbageTruckId;
    parking->AddComponent<Vehicles::EmptyCarSpawner>();
    parking->SetActive(true);
}

}  // namespace

void PlaceGarbageJob() {
    PlaceContainers();
    Engine::Instantiate(*LandfillTemplate(), LandfillAt);
    ParkGarbageTruck();
    BuildGarbageGauge();
}

}  // namespace App::Content

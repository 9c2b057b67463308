#include "game/templates/AirTrafficPlacement.h"

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ai/SpawnPoint.h"
#include "foundation/catalogues/VehiclePrefabId.h"
#include "game/templates/Airfield.h"
#include "game/templates/Graybox.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/kits/spline/SplineControlPoint.h"
#include "platform/kits/spline/SplineFollower.h"
#include "platform/kits/spline/SplinePath.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/resources/Resources.h"
#include "special_vehicles/airplane/AirplaneAudio.h"
#include "special_vehicles/airplane/ai/AirTrafficManager.h"
#include "special_vehicles/airplane/ai/AirplaneAIController.h"
#include "special_vehicles/airplane/ai/BoundsValidator.h"
#include "special_vehicles/airplane/ai/FlybyAirTraffic.h"
#include "special_vehicles/airplane/ai/LandingAirTraffic.h"
#include "special_vehicles/airplane/ai/LoopAirTraffic.h"
#include "special_vehicles/airplane/ai/TakeOffAirTraffic.h"
#include "special_vehicles/airplane/spawn/AirplaneCrimeReporter.h"
#include "special_vehicles/airplane/spawn/AirplaneSpawner.h"

namespace App::Content {

namespace {

using Engine::GameObject;
using Engine::PrimitiveMeshes;
using Plan = AirfieldPlan;
using namespace Vehicles::Airplane::AI;

constexpr const char* AirlinerId = "AirlinerAI";
constexpr float AirlinerSpeed = 60.0f;
constexpr glm::vec4 AirlinerWhite{0.92f, 0.92f, 0.95f, 1.0f};
constexpr glm::vec4 AirlinerBlue{0.20f, 0.32f, 0.62f, 1.0f};
constexpr float CircuitSeconds = 45.0f;

void BuildAirliner(GameObject& root) {
    // Its colliders keep people from walking through it; it has no body, as the path alone moves it.
    auto* hull = root.AddComponent<Engine::BoxCollider>();
    hull->SetCenter({0.0f, 3.0f, 0.0f});
    hull->SetSize({4.0f, 4.0f, 34.0f});
    AddGrayboxVisual(root, PrimitiveMeshes::Box(), {4.0f, 4.0f, 34.0f}, {0.0f, 3.0f, 0.0f}, AirlinerWhite);
    AddGrayboxVisual(root, PrimitiveMeshes::Box(), {32.0f, 0.5f, 6.0f}, {0.0f, 2.0f, 1.0f}, AirlinerWhite);
    AddGrayboxVisual(root, PrimitiveMeshes::Box(), {11.0f, 0.4f, 3.0f}, {0.0f, 5.0f, -15.0f}, AirlinerWhite);
    AddGrayboxVisual(root, PrimitiveMeshes::Box(), {0.4f, 5.0f, 4.0f}, {0.0f, 7.0f, -15.0f}, AirlinerBlue);
    for (float side : {-1.0f, 1.0f})
        AddGrayboxVisual(root, PrimitiveMeshes::Cylinder(), {1.8f, 3.0f, 1.8f}, {side * 7.0f, 1.2f, 3.0f},
                         AirlinerBlue);
    root.AddComponent<VehiclePrefabId>()->tid = AirlinerId;

    root.AddComponent<Engine::SplineFollower>()->SetSpeed(AirlinerSpeed);
    root.AddComponent<AirplaneAIController>();
    auto* engine = root.AddComponent<Engine::AudioSource>();
    engine->SetClip(Engine::AudioClip::Load("Audio/EngineHighAccel"));
    engine->SetLoop(true);
    engine->SetSpatialBlend(1.0f);
    engine->SetMaxDistance(400.0f);
    root.AddComponent<Vehicles::Airplane::AirplaneAudio>()->m_EngineAudio = engine;
}

// A control point of a flight path: where, the nose's pitch there (negative raises it) and the share of the
// airliner's full speed (0 for full speed).
struct Waypoint {
    glm::vec3 at;
    float pitch = 0.0f;
    float speedShare = 0.0f;
};

constexpr float Ground = Plan::GroundLevel;
constexpr float RunwayZ = Plan::RunwayCentre.z;
constexpr float ApronZ = Plan::AirlinerStandAt.z;
constexpr float StandX = Plan::AirlinerStandAt.x;
const float RunwayStartX = Plan::RunwayStart().x;
const float RunwayEndX = Plan::RunwayEnd().x;

// In from the west far beyond the city, down onto the runway's far part (clear of the airplane waiting at the
// threshold), and back along the apron to the stand before the gate.
const std::vector<Waypoint> LandingPath = {{{RunwayStartX - 1060.0f, 260.0f, RunwayZ}, 3.0f, 1.0f},
                                           {{RunwayStartX - 160.0f, 90.0f, RunwayZ}, 3.0f, 0.9f},
                                           {{RunwayStartX + 40.0f, 8.0f, RunwayZ}, -3.0f, 0.7f},
                                           {{RunwayStartX + 90.0f, Ground, RunwayZ}, -2.0f, 0.5f},
                                           {{RunwayStartX + 220.0f, Ground, RunwayZ}, 0.0f, 0.25f},
                                           {{RunwayEndX - 40.0f, Ground, RunwayZ}, 0.0f, 0.12f},
                                           {{RunwayEndX - 30.0f, Ground, (RunwayZ + ApronZ) / 2.0f}, 0.0f, 0.1f},
                                           {{RunwayEndX - 80.0f, Ground, ApronZ}, 0.0f, 0.1f},
                                           {{StandX + 40.0f, Ground, ApronZ}, 0.0f, 0.08f},
                                           {{Plan::AirlinerStandAt}, 0.0f, 0.05f}};

// From the stand out onto the runway, the run east, and the climb away until it is out of sight.
const std::vector<Waypoint> TakeOffPath = {{{Plan::AirlinerStandAt}, 0.0f, 0.05f},
                                           {{StandX + 40.0f, Ground, ApronZ}, 0.0f, 0.1f},
                                           {{StandX + 70.0f, Ground, (RunwayZ + ApronZ) / 2.0f}, 0.0f, 0.15f},
                                           {{StandX + 100.0f, Ground, RunwayZ}, 0.0f, 0.3f},
                                           {{RunwayEndX - 10.0f, Ground, RunwayZ}, 0.0f, 0.8f},
                                           {{RunwayEndX + 80.0f, 15.0f, RunwayZ}, -8.0f, 1.0f},
                                           {{RunwayEndX + 420.0f, 120.0f, RunwayZ}, -10.0f, 1.0f},
                                           {{RunwayEndX + 1720.0f, 420.0f, RunwayZ}, -6.0f, 1.0f}};

// A closed circuit round the runway, high above the field.
const std::vector<Waypoint> CircuitPath = {{{RunwayStartX - 100.0f, 140.0f, RunwayZ - 180.0f}},
                                           {{RunwayEndX + 100.0f, 140.0f, RunwayZ - 180.0f}},
                                           {{RunwayEndX + 100.0f, 140.0f, RunwayZ + 220.0f}},
                                           {{RunwayStartX - 100.0f, 140.0f, RunwayZ + 220.0f}}};

// Low along the runway from far west to far east.
const std::vector<Waypoint> FlybyPath = {{{RunwayStartX - 1560.0f, 150.0f, RunwayZ - 40.0f}},
                                         {{Plan::RunwayCentre.x, 70.0f, RunwayZ}},
                                         {{RunwayEndX + 1520.0f, 150.0f, RunwayZ + 40.0f}}};

void MakePath(Engine::Transform& traffic, const std::vector<Waypoint>& points, bool closed) {
    GameObject* path = GameObject::Create("FlightPath", &traffic);
    for (const Waypoint& point : points) {
        GameObject* node = GameObject::Create("Waypoint", &path->Transform());
        node->Transform().SetPosition(point.at);
        auto* values = node->AddComponent<Engine::SplineControlPoint>();
        values->userValue0 = {point.pitch, 0.0f, 0.0f};
        values->userValue1 = {0.0f, 0.0f, point.speedShare};
    }
    path->AddComponent<Engine::SplinePath>()->SetClosed(closed);
}

// The runway past its threshold and the apron's east part, which an airliner on the ground rolls through: a car
// or an airplane left there keeps the landing and the take-off from starting.
void AddGroundValidators(Engine::Transform& traffic) {
    struct Box {
        float fromX, toX, z, halfWidth;
    };
    for (const Box& box : {Box{RunwayStartX + 40.0f, RunwayEndX, RunwayZ, Plan::RunwayWidth / 2.0f},
                           Box{StandX - 10.0f, RunwayEndX - 70.0f, ApronZ, 10.0f}}) {
        GameObject* object = GameObject::Create("GroundValidator", &traffic);
        object->Transform().SetPosition({(box.fromX + box.toX) / 2.0f, Ground, box.z});
        object->AddComponent<BoundsValidator>()->bounds = {{0.0f, 1.0f, 0.0f},
                                                           {(box.toX - box.fromX) / 2.0f, 2.0f, box.halfWidth}};
    }
}

template <class Traffic>
Traffic* AddTraffic(GameObject& manager, const char* name, const std::vector<Waypoint>& path, bool closed = false) {
    GameObject* object = GameObject::Create(name, &manager.Transform());
    MakePath(object->Transform(), path, closed);
    return object->AddComponent<Traffic>();
}

void PlaceTraffics(GameObject& manager) {
    AddGroundValidators(AddTraffic<LandingAirTraffic>(manager, "Landing", LandingPath)->Transform());
    auto* takeOff = AddTraffic<TakeOffAirTraffic>(manager, "TakeOff", TakeOffPath);
    AddGroundValidators(takeOff->Transform());
    // The terminal's doors, facing the apron.
    for (float offset : {-3.0f, 3.0f}) {
        GameObject* door = GameObject::Create("TerminalDoor", &takeOff->Transform());
        door->Transform().SetPositionAndRotation(Plan::GateAt + glm::vec3(offset, 0.0f, 0.0f),
                                                 Engine::Mathf::Euler(0.0f, 180.0f, 0.0f));
        door->AddComponent<AI::SpawnPoint>();
    }
    AddTraffic<LoopAirTraffic>(manager, "Circuit", CircuitPath, true)->duration = CircuitSeconds;
    AddTraffic<FlybyAirTraffic>(manager, "Flyby", FlybyPath);
}

void PlaceAirTrafficManager() {
    GameObject* object = GameObject::Create("AirTrafficManager");
    object->SetActive(false);
    object->Transform().SetPosition(Plan::SlabCentre);
    PlaceTraffics(*object);
    auto* manager = object->AddComponent<AirTrafficManager>();
    manager->airplanes = {AirlinerId};
    manager->activationBounds = Plan::AirportZone;
    object->SetActive(true);
}

// The spawner takes over the airfield's group of parked airplanes, which it keeps for the scene; bought ones go on
// the apron's free spots. Taking the jet is a theft. The group stays where it is, switched on, so that the
// airplanes' bodies are not taken out of the physics world and put back in another order.
void PlaceAirplaneSpawner() {
    GameObject* object = Engine::FindObject("ParkedAirplanes");
    if (!object) object = GameObject::Create("AirplaneSpawner");
    object->SetName("AirplaneSpawner");
    for (Engine::Transform* airplane : object->Transform().Children()) {
        const auto* id = airplane->GetComponent<VehiclePrefabId>();
        if (id && id->tid == "Jet") airplane->GameObject().AddComponent<Vehicles::AirplaneCrimeReporter>();
    }
    for (int spot = Plan::ParkedAirplanes; spot < static_cast<int>(std::size(Plan::AirplaneSpots)); ++spot) {
        GameObject* point = GameObject::Create("AirplaneSpawnPoint", &object->Transform());
        point->Transform().SetPositionAndRotation(Plan::AirplaneSpots[spot],
                                                  Engine::Mathf::Euler(0.0f, Plan::AirplaneSpotYaw, 0.0f));
        point->AddComponent<AI::SpawnPoint>();
    }
    object->AddComponent<Spawn::AirplaneSpawner>();
}

}  // namespace

const std::shared_ptr<Engine::Template>& AirlinerTemplate() {
    static const auto airliner = std::make_shared<Engine::Template>(AirlinerId, BuildAirliner);
    return airliner;
}

void PlaceAirTraffic() {
    Engine::Resources::RegisterTemplate(std::string("Vehicles/") + AirlinerId, AirlinerTemplate());
    PlaceAirplaneSpawner();
    PlaceAirTrafficManager();
}

}  // namespace App::Content

#include "vehicles/parking/VehicleSpawner.h"

#include <limits>
#include <vector>

#include "ai/EnemyPooler.h"
#include "ai/modules/crews/CrewAIModule.h"
#include "ai/HumanPooler.h"
#include "ai/Resetor.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/VehicleCategory.h"
#include "foundation/health/Health.h"
#include "foundation/quality/QualitySchemeManager.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/parking/DestroyGameObject.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadSeeker.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/RoadsContainer.h"
#include "vehicles/traffic/TrafficManager.h"
#include "vehicles/traffic/TrafficRoute.h"
#include "vehicles/traffic/ai/AIVehicleModesHandler.h"

namespace App::Vehicles {

namespace {
// Bounds of the roll table's rows, inclusive: the fire-truck row ends at 140 (120 while fire trucks are
// withheld), the garbage-truck row 15 later.
constexpr float CommonCarBound = 60.0f, SportCarBound = 65.0f, PoliceCarBound = 85.0f, TaxiCarBound = 100.0f,
                AmbulanceBound = 120.0f, FiretruckBound = 140.0f, GarbageTruckSpan = 15.0f;
}  // namespace

Engine::GameObject* VehicleSpawner::SpawnVehicle(const glm::vec3& position,
                                                 const std::shared_ptr<Engine::Template>& prefab) {
    if (!prefab) return nullptr;
    Engine::GameObject* vehicle = Engine::Instantiate(*prefab, position, glm::quat(1, 0, 0, 0));
    if (vehicle) vehicle->SetActive(true);
    return vehicle;
}

void VehicleSpawner::Start() {
    trafficManager = ServiceLocator::Get<TrafficManager>();
    roadsContainer = ServiceLocator::Get<RoadsContainer>();
    enemyPooler = ServiceLocator::Get<AI::EnemyPooler>();
    prefabs = ServiceLocator::Get<PrefabsManager>();
    if (auto* quality = ServiceLocator::Get<QualitySchemeManager>()) scheme = quality->GetScheme().vehicleSpawn;
    if (trafficManager)
        trafficManager->OnPositionFound.Add(
            this, [this](glm::vec3 position, glm::quat rotation, RoadSegment* segment, TrafficRoute* route) {
                OnSpawnPositionFound(position, rotation, segment, route);
            });
    Engine::GameObject* holder = Engine::GameObject::Create("~VehicleSpawnerHelper");
    holder->SetActive(false);
    inactiveParent = &holder->Transform();
    checkTimer.Run(FirstCheckDelay);
    delayFiretruckTimer.Run(FiretruckDelay);
    vehicleCountTimer.Run(RecountInterval);
}

void VehicleSpawner::OnDestroy() {
    if (trafficManager) trafficManager->OnPositionFound.RemoveOwner(this);
}

void VehicleSpawner::Update() {
    if (checkTimer.Done()) {
        checkTimer.Run(CheckInterval);
        Check();
    }
    if (vehicleCountTimer.Done()) {
        vehicleCountTimer.Run(RecountInterval);
        Recount();
    }
}

void VehicleSpawner::Check() {
    if (!trafficManager || !prefabs || vehicleCount >= scheme.maxVehicleCount1 ||
        trafficManager->LookingForSpawnPosition())
        return;
    const float firetruckBound = delayFiretruckTimer.InProgress() ? AmbulanceBound : FiretruckBound;
    // The motorbike rows wait for AI riders: a bike placed on a lane now would stand there.
    if (!Roll(Engine::Random::Range(0.0f, firetruckBound + GarbageTruckSpan), firetruckBound)) return;
    // The driver the vehicle will need, the last one included even when the pedestrians hold it back.
    const AI::EnemyType driver = DriverType();
    if (!enemyPooler || !enemyPooler->HasAvailableItem(true, driver, enemyPooler->GetPooler(driver))) return;
    const int minRouteCount = vehicleCount < scheme.maxVehicleCount3   ? 0
                              : vehicleCount < scheme.maxVehicleCount2 ? scheme.minRouteCount2
                                                                       : scheme.minRouteCount1;
    if (trafficManager->FindSpawnPosition(minRouteCount, true)) {
        if (enemyPooler) enemyPooler->ReserveItem(driver);
    } else {
        checkTimer.Run(RefusedCheckInterval);
    }
}

bool VehicleSpawner::Roll(float r, float firetruckBound) {
    struct Row {
        float bound;
        VehicleCategory category;
        VehicleSpawnType type;
    };
    const Row rows[] = {
        {CommonCarBound, VehicleCategory::CommonCar, VehicleSpawnType::Default},
        {SportCarBound, VehicleCategory::SportCar, VehicleSpawnType::Default},
        {PoliceCarBound, VehicleCategory::PoliceCar, VehicleSpawnType::Police},
        {TaxiCarBound, VehicleCategory::TaxiCar, VehicleSpawnType::Default},
        {AmbulanceBound, VehicleCategory::AmbulanceCar, VehicleSpawnType::Ambulance},
        {firetruckBound, VehicleCategory::FiretruckCar, VehicleSpawnType::Firetruck},
        {firetruckBound + GarbageTruckSpan, VehicleCategory::GarbageTruckCar, VehicleSpawnType::GarbageTruck},
    };
    for (const Row& row : rows) {
        if (r > row.bound) continue;
        vehicleType = row.type;
        rolledPrefab = prefabs->GetRandomVehicle(row.category);
        return rolledPrefab != nullptr;
    }
    return false;
}

AI::EnemyType VehicleSpawner::DriverType() const {
    switch (vehicleType) {
    case VehicleSpawnType::Police: return AI::EnemyType::Police;
    case VehicleSpawnType::Ambulance: return AI::EnemyType::Rescuer;
    default: return AI::EnemyType::Civil;
    }
}

void VehicleSpawner::Recount() {
    vehicleCount = 0;
    for (Engine::GameObject* vehicle : ServiceLocator::GetGameObjects(Tags::Vehicle))
        if (vehicle->ActiveInHierarchy()) ++vehicleCount;
}

Engine::GameObject* VehicleSpawner::SpawnAIVehicle(const Engine::Template& prefab, const glm::vec3& position,
                                                   const glm::quat& rotation) {
    RoadSegment* nearestSegment = nullptr;
    TrafficRoute* nearestRoute = nullptr;
    float nearest = std::numeric_limits<float>::max();
    // Every segment in reach is weighed: a city holds more segments around a point than a fixed buffer, and
    // one left out could be the lane the vehicle stands on.
    for (Engine::Collider* collider : Engine::Physics::OverlapSphere(position, scheme.maxDistance,
                                                                     1 << Layers::TrafficNode,
                                                                     Engine::QueryTriggerInteraction::Collide)) {
        const auto* segment = collider->GetComponent<RoadSegment>();
        if (!segment) continue;
        for (const auto& route : segment->road->routes) {
            RoadSegment* onSegment = nullptr;
            const float distance = glm::distance(route->GetClosestPosition(position, onSegment), position);
            if (distance <= nearest) {
                nearest = distance;
                nearestSegment = onSegment;
                nearestRoute = route.Get();
            }
        }
    }
    return SpawnVehicleInternal(prefab, position, rotation, nearestSegment, nearestRoute);
}

void VehicleSpawner::OnSpawnPositionFound(glm::vec3 position, glm::quat rotation, RoadSegment* segment,
                                          TrafficRoute* route) {
    if (rolledPrefab) SpawnVehicleInternal(*rolledPrefab, position, rotation, segment, route);
}

Engine::GameObject* VehicleSpawner::SpawnVehicleInternal(const Engine::Template& prefab, const glm::vec3& position,
                                                         const glm::quat& rotation, RoadSegment* segment,
                                                         TrafficRoute* route) {
    Engine::GameObject* vehicle = BuildOnLane(prefab, position, rotation, segment, route);
    if (auto* hub = vehicle->GetComponent<VehicleComponents>(); hub && hub->vehicleModesHandler)
        hub->vehicleModesHandler->SetMode(VehicleMode::AI);
    if (auto* modes = vehicle->GetComponentInChildren<AIVehicleModesHandler>(true))
        modes->SetMode(AIVehicleMode::Common);
    if (enemyPooler) enemyPooler->ClearReservation();
    AI::Resetor* driver = TakeDriver();
    if (!driver) {
        // Never created, so nothing of it has reached the world yet.
        Engine::DestroyImmediate(vehicle);
        Engine::Debug::LogWarning("No driver for a '{0}' in traffic: the vehicle is not placed.", prefab.Name());
        return nullptr;
    }
    vehicle->Transform().SetParent(nullptr);
    SeatDriver(*vehicle, *driver);
    ++vehicleCount;
    return vehicle;
}

Engine::GameObject* VehicleSpawner::BuildOnLane(const Engine::Template& prefab, const glm::vec3& position,
                                                const glm::quat& rotation, RoadSegment* segment,
                                                TrafficRoute* route) {
    Engine::GameObject* vehicle = Engine::Instantiate(prefab, position, rotation, inactiveParent.Get());
    if (auto* seeker = vehicle->GetComponentInChildren<RoadSeeker>(true); seeker && segment && route)
        seeker->Connect(*segment, *route);
    return vehicle;
}

AI::Resetor* VehicleSpawner::TakeDriver() {
    if (!enemyPooler) return nullptr;
    if (AI::Resetor* pooled = enemyPooler->Pop(DriverType())) return pooled;
    const AI::HumanPooler* civilians = enemyPooler->CivilPooler();
    if (!civilians) return nullptr;
    std::vector<AI::Resetor*> outInTheCity;
    civilians->GetSpawned(outInTheCity);
    if (outInTheCity.empty()) return nullptr;
    AI::Resetor* human =
        outInTheCity[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(outInTheCity.size())))];
    human->ResetStates();
    return human;
}

void VehicleSpawner::SeatDriver(Engine::GameObject& vehicle, AI::Resetor& human) const {
    if (auto* walk = human.GetComponentInChildren<AI::FreeWalkAIModule>(true)) walk->SetEnabled(false);
    if (auto* agent = human.GetComponentInChildren<Engine::NavMeshAgent>(true)) agent->SetEnabled(false);
    auto* hub = vehicle.GetComponent<VehicleComponents>();
    // An officer or a paramedic walks back to this car when his work on foot is done.
    if (vehicleType == VehicleSpawnType::Police || vehicleType == VehicleSpawnType::Ambulance)
        if (auto* crew = human.GetComponentInChildren<AI::CrewAIModule>(true)) crew->myVehicle = hub;
    auto* driver = human.GetComponentInChildren<CarDriver>(true);
    if (hub && driver) driver->RunDirectlySitting(*hub);
}

Engine::GameObject* VehicleSpawner::SpawnCarInFire(const glm::vec3& origin, float minimalDistance) {
    RoadSegment* segment = nullptr;
    TrafficRoute* route = nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (!roadsContainer || !prefabs ||
        !roadsContainer->GetCarInFirePosition(origin, minimalDistance, segment, route, position, rotation))
        return nullptr;
    const std::shared_ptr<Engine::Template> car = prefabs->GetRandomVehicle(VehicleCategory::CommonCar);
    if (!car) return nullptr;
    Engine::GameObject* vehicle = BuildOnLane(*car, position, rotation, segment, route);
    // The fire truck must find it where it burns, however far the player goes.
    if (auto* despawner = vehicle->GetComponent<DestroyGameObject>()) despawner->SetEnabled(false);
    ++vehicleCount;
    vehicle->Transform().SetParent(nullptr);
    // Once the car is created, so that what listens to its damage (the dents' bookkeeping, the fire) hears it.
    if (auto* health = vehicle->GetComponent<Health>())
        health->ApplyDamage(health->MaxHealth() / 2.0f, DamageTypes::None, nullptr);
    return vehicle;
}

}  // namespace App::Vehicles

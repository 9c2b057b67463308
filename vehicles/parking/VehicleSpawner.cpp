/*
 * Keeps the streets around the player supplied with driven vehicles and places single ones on
 * request. Timers polled in Update drive the traffic: Check rolls a kind of vehicle, makes sure a
 * driver can be had and starts a search, and the roll waits in pendingRoll until the traffic
 * manager's event brings a lane position or the reservation runs out. The searched path and
 * SpawnAIVehicle meet in SpawnVehicleInternal, which builds under an inactive holder so that lane
 * and modes are set before the vehicle wakes. Start must run first, as it looks up the services
 * and creates that holder.
 */
#include "vehicles/parking/VehicleSpawner.h"

#include <limits>
#include <vector>

#include "ai/EnemyPooler.h"
#include "ai/modules/crews/CrewAIModule.h"
#include "ai/HumanPooler.h"
#include "ai/Resetor.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "ai/perception/AIScanner.h"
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
#include "special_vehicles/BikeDriver.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/emergency/AmbulanceAI.h"
#include "vehicles/emergency/PoliceCarAI.h"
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
// withheld), the garbage-truck row 15 later, then 30 of motorbikes and, drawn only while there are fewer bikes
// than the scheme allows, police motorbikes up to 40 beyond the garbage trucks.
constexpr float CommonCarBound = 60.0f, SportCarBound = 65.0f, PoliceCarBound = 85.0f, TaxiCarBound = 100.0f,
                AmbulanceBound = 120.0f, FiretruckBound = 140.0f, GarbageTruckSpan = 15.0f, MotorbikeSpan = 30.0f,
                BikeRowsSpan = 40.0f;

// A vehicle's own kind, for a spawn that did not roll one: police cars are driven by officers, ambulances by
// paramedics; a motorbike, even a police one, carries a civilian, as its police work is switched off.
VehicleSpawnType OwnSpawnType(const Engine::GameObject& vehicle) {
    // Asked before the police test, since a motorbike can carry a PoliceCarAI too and would
    // otherwise get an officer as its driver.
    if (const auto* hub = vehicle.GetComponent<VehicleComponents>(); hub && hub->type == VehicleType::Bike)
        return VehicleSpawnType::Default;
    if (vehicle.GetComponentInChildren<PoliceCarAI>(true)) return VehicleSpawnType::Police;
    if (vehicle.GetComponentInChildren<AmbulanceAI>(true)) return VehicleSpawnType::Ambulance;
    return VehicleSpawnType::Default;
}
}  // namespace

// Firetruck, GarbageTruck and InFire have no case of their own and fall to the default, a
// civilian.
AI::EnemyType DriverTypeOf(VehicleSpawnType type) {
    switch (type) {
    case VehicleSpawnType::Police: return AI::EnemyType::Police;
    case VehicleSpawnType::Ambulance: return AI::EnemyType::Rescuer;
    default: return AI::EnemyType::Civil;
    }
}

// Leaves vehicleCount alone: a vehicle made here enters the count at the next Recount, provided it
// carries the Vehicle tag.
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
    // Registered with this as the owner, the key by which OnDestroy takes the handler off again;
    // left in place, it would call into a destroyed spawner.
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
    // Comes before the check, so that a driver held by a fruitless search is free again when the
    // next roll asks for one.
    ExpireReservation();
    if (checkTimer.Done()) {
        // Rearmed before Check runs, because Check puts the longer interval in its place when a
        // search is refused; the other order would overwrite that.
        checkTimer.Run(CheckInterval);
        Check();
    }
    if (vehicleCountTimer.Done()) {
        vehicleCountTimer.Run(RecountInterval);
        Recount();
    }
}

void VehicleSpawner::ExpireReservation() {
    if (!pendingRoll || !reservationTimer.Done()) return;
    reservationTimer.Stop();
    pendingRoll.reset();
    if (enemyPooler) enemyPooler->ClearReservation();
}

void VehicleSpawner::Check() {
    // One search runs at a time, and none starts once the count has reached maxVehicleCount1.
    if (!trafficManager || !prefabs || vehicleCount >= scheme.maxVehicleCount1 ||
        trafficManager->LookingForSpawnPosition())
        return;
    // While the delay runs, the fire-truck row is empty: its bound equals the ambulance bound of
    // 120, so a draw of 120 is an ambulance and anything just above it a garbage truck.
    const float firetruckBound = delayFiretruckTimer.InProgress() ? AmbulanceBound : FiretruckBound;
    const float garbageTruckBound = firetruckBound + GarbageTruckSpan;
    // A row's chance is its width over top. With fire trucks in play top is 155, or 195 when
    // motorbikes may be drawn, so a common car has 60 chances in 155 or in 195.
    const float top = bikeCount < scheme.maxBikeCount ? garbageTruckBound + BikeRowsSpan : garbageTruckBound;
    VehicleCategory category = VehicleCategory::CommonCar;
    Roll roll = RollFor(Engine::Random::Range(0.0f, top), firetruckBound, category);
    roll.prefab = prefabs->GetRandomVehicle(category);
    if (!roll.prefab) return;
    // The driver the vehicle will need, the last one included even when the pedestrians hold it back.
    const AI::EnemyType driver = DriverTypeOf(roll.type);
    if (!enemyPooler || !enemyPooler->HasAvailableItem(true, driver, enemyPooler->GetPooler(driver))) return;
    // The demand depends on how full the streets are: no minimum below maxVehicleCount3,
    // minRouteCount2 from there up to maxVehicleCount2, and minRouteCount1 beyond it.
    const int minRouteCount = vehicleCount < scheme.maxVehicleCount3   ? 0
                              : vehicleCount < scheme.maxVehicleCount2 ? scheme.minRouteCount2
                                                                       : scheme.minRouteCount1;
    if (!trafficManager->FindSpawnPosition(minRouteCount, true)) {
        checkTimer.Run(RefusedCheckInterval);
        return;
    }
    // Stored and reserved only after the search was accepted, so a refusal holds no further driver
    // back. The timer starts with the reservation, as ExpireReservation ends it if no position
    // comes.
    pendingRoll = std::move(roll);
    enemyPooler->ReserveItem(driver);
    reservationTimer.Run(ReservationTimeout);
}

// Takes the first row whose bound is not below r. With firetruckBound at 140, a draw of 60 is
// still a common car, 150 a garbage truck, 185 a motorbike and 190 a police motorbike.
VehicleSpawner::Roll VehicleSpawner::RollFor(float r, float firetruckBound, VehicleCategory& category) {
    struct Row {
        float bound;
        VehicleCategory category;
        VehicleSpawnType type;
        bool isPolice;
    };
    const float garbageTruckBound = firetruckBound + GarbageTruckSpan;
    // The bounds must not decrease from row to row, or a later row could not be reached. A row
    // whose bound equals the one before it is empty.
    const Row rows[] = {
        {CommonCarBound, VehicleCategory::CommonCar, VehicleSpawnType::Default, false},
        {SportCarBound, VehicleCategory::SportCar, VehicleSpawnType::Default, false},
        {PoliceCarBound, VehicleCategory::PoliceCar, VehicleSpawnType::Police, true},
        {TaxiCarBound, VehicleCategory::TaxiCar, VehicleSpawnType::Default, false},
        {AmbulanceBound, VehicleCategory::AmbulanceCar, VehicleSpawnType::Ambulance, false},
        {firetruckBound, VehicleCategory::FiretruckCar, VehicleSpawnType::Firetruck, false},
        {garbageTruckBound, VehicleCategory::GarbageTruckCar, VehicleSpawnType::GarbageTruck, false},
        {garbageTruckBound + MotorbikeSpan, VehicleCategory::Motorbike, VehicleSpawnType::Default, false},
    };
    for (const Row& row : rows) {
        if (r > row.bound) continue;
        category = row.category;
        return Roll{nullptr, row.type, row.isPolice};
    }
    // Past the last row lie the remaining 10 of the 40 for motorbikes. The category is that of a
    // civilian's bike, so type and isPolice alone mark a police one.
    category = VehicleCategory::Motorbike;
    return Roll{nullptr, VehicleSpawnType::Police, true};
}

// Counts afresh from the tagged objects, which corrects the running counts: spawning adds to them,
// but nothing here subtracts when a vehicle disappears.
void VehicleSpawner::Recount() {
    vehicleCount = 0;
    bikeCount = 0;
    for (Engine::GameObject* vehicle : ServiceLocator::GetGameObjects(Tags::Vehicle)) {
        if (!vehicle->ActiveInHierarchy()) continue;
        ++vehicleCount;
        if (const auto* hub = vehicle->GetComponent<VehicleComponents>(); hub && hub->type == VehicleType::Bike)
            ++bikeCount;
    }
}

Engine::GameObject* VehicleSpawner::SpawnAIVehicle(const Engine::Template& prefab, const glm::vec3& position,
                                                   const glm::quat& rotation) {
    // Both stay null when no segment is in reach; BuildOnLane then leaves the vehicle unconnected.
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
        // All routes of the segment's road compete, and the segment kept is the one
        // GetClosestPosition reports, which need not be the one the sphere met.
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
    // Its own kind, not the roll of a traffic search that may be under way.
    return SpawnVehicleInternal(prefab, position, rotation, nearestSegment, nearestRoute, std::nullopt, false);
}

void VehicleSpawner::OnSpawnPositionFound(glm::vec3 position, glm::quat rotation, RoadSegment* segment,
                                          TrafficRoute* route) {
    // A position may arrive with no roll waiting, for instance after the reservation ran out; it
    // is ignored.
    if (!pendingRoll) return;
    const Roll roll = std::move(*pendingRoll);
    // Moving out of the optional leaves it engaged, so it is emptied by hand; otherwise
    // PendingRoll and ExpireReservation would still see a search.
    pendingRoll.reset();
    reservationTimer.Stop();
    // The search is over: its driver is taken now, or is free for the pedestrians again.
    if (enemyPooler) enemyPooler->ClearReservation();
    SpawnVehicleInternal(*roll.prefab, position, rotation, segment, route, roll.type, roll.isPolice);
}

Engine::GameObject* VehicleSpawner::SpawnVehicleInternal(const Engine::Template& prefab, const glm::vec3& position,
                                                         const glm::quat& rotation, RoadSegment* segment,
                                                         TrafficRoute* route, std::optional<VehicleSpawnType> rolled,
                                                         bool isPoliceVehicle) {
    Engine::GameObject* vehicle = BuildOnLane(prefab, position, rotation, segment, route);
    // A roll takes precedence over the vehicle's own kind: a rolled police motorbike asks for an
    // officer, whereas OwnSpawnType would ask for a civilian.
    const VehicleSpawnType type = rolled ? *rolled : OwnSpawnType(*vehicle);
    AI::Resetor* driver = TakeDriver(DriverTypeOf(type));
    if (!driver) {
        // Never created, so nothing of it has reached the world yet.
        Engine::DestroyImmediate(vehicle);
        Engine::Debug::LogWarning("No driver for a '{0}' in traffic: the vehicle is not placed.", prefab.Name());
        return nullptr;
    }
    if (auto* hub = vehicle->GetComponent<VehicleComponents>(); hub && hub->vehicleModesHandler)
        hub->vehicleModesHandler->SetMode(VehicleMode::AI);
    if (auto* modes = vehicle->GetComponentInChildren<AIVehicleModesHandler>(true))
        modes->SetMode(AIVehicleMode::Common);
    // Leaving the inactive holder is what wakes the vehicle, so the lane and both modes have to be
    // settled above this line.
    vehicle->Transform().SetParent(nullptr);
    SeatDriver(*vehicle, *driver, type, isPoliceVehicle);
    // Added at once, so that the limit in Check holds between two recounts.
    ++vehicleCount;
    return vehicle;
}

// Connects the lane only when segment and route are both known. The vehicle comes back still
// asleep, and the caller has to detach it from the holder to bring it to life.
Engine::GameObject* VehicleSpawner::BuildOnLane(const Engine::Template& prefab, const glm::vec3& position,
                                                const glm::quat& rotation, RoadSegment* segment,
                                                TrafficRoute* route) {
    Engine::GameObject* vehicle = Engine::Instantiate(prefab, position, rotation, inactiveParent.Get());
    if (auto* seeker = vehicle->GetComponentInChildren<RoadSeeker>(true); seeker && segment && route)
        seeker->Connect(*segment, *route);
    return vehicle;
}

AI::Resetor* VehicleSpawner::TakeDriver(AI::EnemyType type) {
    if (!enemyPooler) return nullptr;
    // An empty pool of officers or paramedics also falls back on a civilian below, so a police car
    // can end up with a civilian at the wheel.
    if (AI::Resetor* pooled = enemyPooler->Pop(type)) return pooled;
    const AI::HumanPooler* civilians = enemyPooler->CivilPooler();
    if (!civilians) return nullptr;
    std::vector<AI::Resetor*> outInTheCity;
    civilians->GetSpawned(outInTheCity);
    if (outInTheCity.empty()) return nullptr;
    // The draw relies on the integer Range leaving out its upper bound: among 3 civilians it gives
    // 0, 1 or 2. An empty list was ruled out above.
    AI::Resetor* human =
        outInTheCity[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(outInTheCity.size())))];
    human->ResetStates();
    return human;
}

void VehicleSpawner::SeatDriver(Engine::GameObject& vehicle, AI::Resetor& human, VehicleSpawnType type,
                                bool isPoliceVehicle) {
    // Left on, walking and navigation could go on moving the human on foot while he sits in the
    // vehicle.
    if (auto* walk = human.GetComponentInChildren<AI::FreeWalkAIModule>(true)) walk->SetEnabled(false);
    if (auto* agent = human.GetComponentInChildren<Engine::NavMeshAgent>(true)) agent->SetEnabled(false);
    auto* hub = vehicle.GetComponent<VehicleComponents>();
    // An officer or a paramedic walks back to this vehicle when his work on foot is done.
    if (type == VehicleSpawnType::Police || type == VehicleSpawnType::Ambulance)
        if (auto* crew = human.GetComponentInChildren<AI::CrewAIModule>(true)) crew->myVehicle = hub;
    if (!hub) return;
    if (hub->type == VehicleType::Bike) {
        // A civilian's motorbike keeps out of police work: no chases, no eyes for the player.
        if (!isPoliceVehicle) {
            if (auto* police = vehicle.GetComponentInChildren<PoliceCarAI>(true)) police->SetEnabled(false);
            if (auto* scanner = vehicle.GetComponentInChildren<AI::AIScanner>(true)) scanner->SetEnabled(false);
        }
        if (auto* rider = human.GetComponentInChildren<SpecialVehicles::BikeDriver>(true))
            rider->RunDirectlySitting(*hub);
        // Only the motorbike count is raised here; the caller adds to vehicleCount for cars and
        // motorbikes alike.
        ++bikeCount;
        return;
    }
    if (auto* driver = human.GetComponentInChildren<CarDriver>(true)) driver->RunDirectlySitting(*hub);
}

// Shares BuildOnLane with the AI traffic but skips the driver and the AI modes, so the car is
// connected to a lane without being set to follow it.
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

#include "ai/HumanSpawner.h"

#include <utility>

#include "ai/EnemyPooler.h"
#include "ai/Resetor.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "ai/modules/StreetVehicleAIModule.h"
#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/VehicleCategory.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/GyroboardDriver.h"
#include "special_vehicles/SkateboardDriver.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/AbstractVehicleDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/parking/DestroyGameObject.h"

namespace App::AI {

namespace {
struct QualityRow {
    int maxHumanCount;
    int maxDistance;
};
// By the saved graphics quality 0 to 3; any other value keeps 10 humans and radius 0.
constexpr QualityRow QualityTable[] = {{4, 25}, {7, 40}, {10, 50}, {15, 60}};

// Of 100 draws: 0-16 a bicycle, 17-33 a gyroboard, 34-50 a skateboard, the rest on foot.
constexpr int RideShare = 17;

// The vehicle the human drives or rides, if any.
Vehicles::VehicleComponents* VehicleOf(const Engine::GameObject& human) {
    for (Vehicles::AbstractVehicleDriver* driver : human.GetComponents<Vehicles::AbstractVehicleDriver>())
        if (driver->Running() && driver->Vehicle()) return driver->Vehicle();
    return nullptr;
}

// Someone leaving the streets takes his vehicle with him: a passenger goes back to the pools, the vehicle goes.
void RemoveVehicle(Vehicles::VehicleComponents& vehicle, const Engine::GameObject& owner, EnemyPooler& pools) {
    if (Engine::Transform* passenger = vehicle.passenger.Get(); passenger && &passenger->GameObject() != &owner)
        if (auto* seated = passenger->GameObject().GetComponent<Resetor>()) pools.Push(seated);
    Engine::Destroy(&vehicle.GameObject());
}
// The catalogue category of a ride's vehicle and the human's driver for it.
std::pair<VehicleCategory, Vehicles::AbstractVehicleDriver*> StreetRide(const Engine::GameObject& human,
                                                                        HumanSpawner::Ride ride) {
    switch (ride) {
    case HumanSpawner::Ride::Gyroboard:
        return {VehicleCategory::Gyroboard, human.GetComponent<SpecialVehicles::GyroboardDriver>()};
    case HumanSpawner::Ride::Skateboard:
        return {VehicleCategory::Skateboard, human.GetComponent<SpecialVehicles::SkateboardDriver>()};
    default: return {VehicleCategory::Bicycle, human.GetComponent<SpecialVehicles::BicycleDriver>()};
    }
}

}  // namespace

HumanSpawner::Ride HumanSpawner::RideFor(int draw) {
    if (draw < RideShare) return Ride::Bicycle;
    if (draw < 2 * RideShare) return Ride::Gyroboard;
    if (draw < 3 * RideShare) return Ride::Skateboard;
    return Ride::OnFoot;
}

void HumanSpawner::Init() {
    if (initialized) return;
    initialized = true;
    if (Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player)) playerTransform = &player->Transform();
    auto* saves = ServiceLocator::Get<SaveSystem::SaveEntities>();
    if (!saves) return;
    const float quality = saves->SettingsSave().graphicQuality;
    for (int level = 0; level < static_cast<int>(std::size(QualityTable)); ++level) {
        if (quality != static_cast<float>(level)) continue;
        maxHumanCount = QualityTable[level].maxHumanCount;
        maxDistance = QualityTable[level].maxDistance;
    }
}

bool HumanSpawner::TryFindPosition(glm::vec3& position, const glm::vec3* origin, int areaMask,
                                   float maxDistanceExtra, bool useMinimalDistance, bool skipCollisionTest) {
    Init();
    position = glm::vec3(0.0f);
    if (!origin && !playerTransform) return false;
    const glm::vec3 centre = origin ? *origin : playerTransform->Position();
    const float radius = static_cast<float>(maxDistance) + maxDistanceExtra;
    const auto& navigation = Engine::World::Current().Module<Engine::NavigationWorld>();
    for (int attempt = 0; attempt < SamplingAttempts; ++attempt) {
        Engine::NavMeshHit hit;
        if (!navigation.SamplePosition(centre + Engine::Random::InsideUnitSphere() * radius, hit, radius, areaMask))
            continue;
        if (useMinimalDistance && glm::distance(hit.position, centre) < MinimalDistanceShare * radius) continue;
        if (!skipCollisionTest && Occupied(hit.position)) continue;
        position = hit.position;
        return true;
    }
    return false;
}

void HumanSpawner::Start() {
    // The first check in the first frame.
    checkTimer.FakeDone(CheckInterval);
    humanCountTimer.Run(RecountInterval);
}

void HumanSpawner::Update() {
    if (checkTimer.Done()) {
        checkTimer.Run(CheckInterval);
        Check();
    }
    if (humanCountTimer.Done()) {
        humanCountTimer.Run(RecountInterval);
        Recount();
    }
}

void HumanSpawner::Check() {
    EnemyPooler* pools = Pools();
    if (!pools) return;
    const EnemyType type = Engine::Random::Range(0.0f, 100.0f) < PoliceShare ? EnemyType::Police : EnemyType::Civil;
    // The last officer may be held back for a police car waiting for its lane.
    if (!pools->HasAvailableItem(false, type, pools->GetPooler(type)) || humanCount >= maxHumanCount) return;
    glm::vec3 position;
    if (!TryFindPosition(position, nullptr, PedestrianAreaMask, 0.0f, true, false)) return;
    SpawnInternal(type, position, RideFor(Engine::Random::Range(0, 100)));
}

void HumanSpawner::Recount() {
    humanCount = 0;
    for (Engine::GameObject* human : ServiceLocator::GetGameObjects(Tags::Enemy)) {
        const Engine::Transform& root = human->Transform().Root();
        // On foot or on a street vehicle; people seated in cars are the traffic's.
        if (&root == &human->Transform() || root.GameObject().CompareTag(Tags::Bicycle) ||
            root.GameObject().CompareTag(Tags::Gyroboard) || root.GameObject().CompareTag(Tags::Skateboard))
            ++humanCount;
    }
}

Resetor* HumanSpawner::SpawnInternal(EnemyType type, const glm::vec3& position, Ride ride) {
    EnemyPooler* pools = Pools();
    Resetor* human = pools ? pools->Pop(type) : nullptr;
    if (!human) return nullptr;
    Place(*human, position);
    ++humanCount;
    // Without the vehicle in the catalogue, or unable to ride it, he walks instead.
    if (ride == Ride::OnFoot || !MountStreetVehicle(*human, ride)) SetOnFoot(*human, true);
    return human;
}

bool HumanSpawner::MountStreetVehicle(Resetor& human, Ride ride) {
    const auto [category, driver] = StreetRide(human.GameObject(), ride);
    if (!prefabs) prefabs = ServiceLocator::Get<PrefabsManager>(false);
    const auto prefab = prefabs ? prefabs->GetRandomVehicle(category) : nullptr;
    Engine::GameObject* vehicle =
        prefab ? Engine::Instantiate(*prefab, human.Transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
               : nullptr;
    auto* hub = vehicle ? vehicle->GetComponent<Vehicles::VehicleComponents>() : nullptr;
    if (!hub || !hub->streetVehicleModesHelper || !driver) {
        if (vehicle) Engine::DestroyImmediate(vehicle);
        return false;
    }
    // A rider seated on it is the vehicle's to take home: far from the player the vehicle goes and sends him
    // back to the pools.
    if (!vehicle->GetComponent<Vehicles::DestroyGameObject>()) vehicle->AddComponent<Vehicles::DestroyGameObject>();
    // The vehicle's own AI steers; the rider's walker and agent rest until he is off it.
    SetOnFoot(human, false);
    hub->streetVehicleModesHelper->SetAIState();
    driver->RunDirectlySitting(*hub);
    // His rider module keeps him on it, and brings him back to it after a fall.
    if (auto* rider = human.GetComponentInChildren<StreetVehicleAIModule>(true)) {
        rider->myVehicle = hub;
        rider->SetEnabled(true);
    }
    return true;
}

void HumanSpawner::SetOnFoot(Resetor& human, bool walking) {
    if (auto* freeWalk = human.GetComponentInChildren<FreeWalkAIModule>(true)) freeWalk->SetEnabled(walking);
    if (auto* agent = human.GetComponent<Engine::NavMeshAgent>()) agent->SetEnabled(walking);
}

void HumanSpawner::Place(Resetor& human, const glm::vec3& position) {
    human.Transform().SetPosition(position);
    human.Transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The agent would drag the body back to where it stood before.
    if (auto* agent = human.GetComponent<Engine::NavMeshAgent>()) agent->Warp(position);
}

EnemyPooler* HumanSpawner::Pools() {
    // Quietly: a scene without pools (a test's) simply gets no pedestrians.
    if (!enemyPooler) enemyPooler = ServiceLocator::Get<EnemyPooler>(false);
    return enemyPooler.Get();
}

Resetor* HumanSpawner::Spawn(EnemyType type, const glm::vec3& position, bool isWalking, bool force,
                             const HumanSelector& selector) {
    EnemyPooler* pools = Pools();
    if (!pools) return nullptr;
    Resetor* human = pools->Pop(type);
    if (!human && force) human = TakeOver(*pools, type, selector);
    if (!human) return nullptr;
    Place(*human, position);
    if (auto* agent = human->GetComponent<Engine::NavMeshAgent>()) agent->SetEnabled(true);
    if (auto* freeWalk = human->GetComponentInChildren<FreeWalkAIModule>(true)) freeWalk->SetEnabled(isWalking);
    return human;
}

Resetor* HumanSpawner::TakeOver(EnemyPooler& pools, EnemyType type, const HumanSelector& selector) {
    HumanPooler* pool = pools.GetPooler(type);
    if (!pool) return nullptr;
    spawned.clear();
    pool->GetSpawned(spawned);
    if (spawned.empty()) return nullptr;
    Resetor* human =
        selector ? selector(spawned) : spawned[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(spawned.size())))];
    if (!human) return nullptr;
    Vehicles::VehicleComponents* vehicle = VehicleOf(human->GameObject());
    human->ResetStates();
    if (vehicle) RemoveVehicle(*vehicle, human->GameObject(), pools);
    return human;
}

void HumanSpawner::Despawn(Engine::GameObject& human) {
    auto* resetor = human.GetComponent<Resetor>();
    EnemyPooler* pools = Pools();
    if (!resetor || !pools) return;
    Vehicles::VehicleComponents* vehicle = VehicleOf(human);
    // The reset takes him off the seat, before his vehicle goes.
    resetor->ResetStates();
    if (vehicle) RemoveVehicle(*vehicle, human, *pools);
    pools->Push(resetor);
}

bool HumanSpawner::Occupied(const glm::vec3& point) const {
    for (Engine::Collider* collider : Engine::Physics::OverlapSphere(point, CollisionTestRadius)) {
        const Engine::GameObject& object = collider->GameObject();
        if (object.CompareTag(Tags::Enemy) || object.CompareTag(Tags::Vehicle)) return true;
    }
    return false;
}

}  // namespace App::AI

/*
 * Puts empty cars on parking spots near the player and later hands them over to the distance
 * despawner. Start gathers the spots and services, then Update runs one Scan per interval. The car
 * a spot holds decides its branch: a spot without one goes to TryPlace, which stores the new car
 * with its despawner off, and a spot with one goes to TryRelease, which switches the despawner on
 * and forgets the car.
 */
#include "vehicles/parking/EmptyCarSpawner.h"

#include <algorithm>
#include <optional>

#include <glm/glm.hpp>

#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/VehicleCategory.h"
#include "foundation/helpers/CollectionExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "player/PlayerModel.h"
#include "vehicles/parking/CarSpawnPoint.h"
#include "vehicles/parking/DestroyGameObject.h"
#include "vehicles/parking/VehicleSpawner.h"

namespace App::Vehicles {

namespace {

// Empty for a value outside the enum, in which case RandomTemplate returns no template.
std::optional<VehicleCategory> CategoryOf(EmptyCarSpawner::CarType type) {
    switch (type) {
        case EmptyCarSpawner::CarType::Common: return VehicleCategory::CommonCar;
        case EmptyCarSpawner::CarType::Taxi: return VehicleCategory::TaxiCar;
        case EmptyCarSpawner::CarType::Sport: return VehicleCategory::SportCar;
    }
    return std::nullopt;
}

}  // namespace

void EmptyCarSpawner::Start() {
    layerMask = 1 << Layers::Impact;
    player = &ServiceLocator::GetPlayerModel();
    spawner = ServiceLocator::Get<VehicleSpawner>();
    prefabs = ServiceLocator::Get<PrefabsManager>();
    spawnPoints.clear();
    for (CarSpawnPoint* spot : GetComponentsInChildren<CarSpawnPoint>(true)) spawnPoints.emplace_back(spot);
    // RandomTemplate shuffles and sorts this copy, so the configured list keeps its order.
    probabilityList = probability;
    scanTimer.Run(scanInterval);
}

void EmptyCarSpawner::Update() {
    if (!scanTimer.Done()) return;
    Scan();
    // Restarted after the scan, so a long frame is followed by one scan and not by several to
    // catch up.
    scanTimer.Run(scanInterval);
}

void EmptyCarSpawner::Scan() {
    const Engine::Transform* playerTransform = player ? player->Transform() : nullptr;
    if (!playerTransform) return;
    for (const Engine::Ref<CarSpawnPoint>& ref : spawnPoints) {
        CarSpawnPoint* spot = ref.Get();
        if (!spot) continue;
        const float distance = glm::distance(playerTransform->Position(), spot->Position());
        if (spot->Vehicle())
            TryRelease(*spot, distance);
        else
            TryPlace(*spot, distance);
    }
}

bool EmptyCarSpawner::Occupied(const CarSpawnPoint& spot) {
    const CarSpawnPoint::Box& bounds = spot.Bounds();
    // Only whether anything was hit matters, so the buffer's ten entries do not limit the answer.
    return Engine::Physics::OverlapBoxNonAlloc(spot.Position() + bounds.center, bounds.extents, colliders,
                                               Transform().Rotation(), layerMask,
                                               Engine::QueryTriggerInteraction::Ignore) > 0;
}

void EmptyCarSpawner::TryPlace(CarSpawnPoint& spot, float distance) {
    // The physics query comes last, so distant spots never pay for it.
    if (distance > spawnDistance || !spawner || Occupied(spot)) return;
    std::shared_ptr<Engine::Template> prefab = spot.vehiclePrefab;
    if (!prefab && spot.VehicleID().empty())
        prefab = RandomTemplate();
    else if (!prefab && prefabs)
        prefab = prefabs->GetVehicle(spot.VehicleID());
    // When no car comes back, the spot stays empty and the next scan tries again.
    Engine::GameObject* car = spawner->SpawnVehicle(spot.Position(), prefab);
    if (!car) return;
    car->Transform().SetRotation(spot.Transform().Rotation());
    spot.SetVehicle(car);
    // Kept alive while it belongs to the spot; released cars are left to this despawner.
    auto* despawner = car->GetComponent<DestroyGameObject>();
    // A despawner added here has its human flag unset and therefore follows the vehicle rules.
    if (!despawner) despawner = car->AddComponent<DestroyGameObject>();
    despawner->SetEnabled(false);
    // Counted from the placing too: a car whose spot no later scan finds near the player would otherwise be
    // kept for the rest of the scene.
    spot.DespawnTimer().Run(despawnTime);
}

// Each scan that finds the player nearer than spawnDistance restarts the countdown. With 200 m and
// 60 s, a player who returns after 50 s gives the car a full 60 s again; otherwise the first scan
// after the time has run out lets it go.
void EmptyCarSpawner::TryRelease(CarSpawnPoint& spot, float distance) {
    if (distance < spawnDistance) {
        spot.DespawnTimer().Run(despawnTime);
        return;
    }
    if (!spot.DespawnTimer().Done()) return;
    spot.DespawnTimer().Stop();
    // This does not remove the car yet: the despawner does so once the player is beyond its own
    // clear distance.
    if (auto* despawner = spot.Vehicle()->GetComponent<DestroyGameObject>()) despawner->SetEnabled(true);
    spot.SetVehicle(nullptr);
}

std::shared_ptr<Engine::Template> EmptyCarSpawner::RandomTemplate() {
    if (!prefabs) return nullptr;
    const float draw = Engine::Random::Range(0.0f, 1.0f);
    // The shuffle breaks ties between equal thresholds at random.
    CollectionExtensions::Shuffle(probabilityList);
    // A stable sort keeps equal thresholds in their shuffled order: with Taxi and Sport both at
    // 0.5, a draw of 0.4 takes whichever the shuffle put first.
    std::stable_sort(probabilityList.begin(), probabilityList.end(),
                     [](const ProbabilityData& a, const ProbabilityData& b) { return a.Probability < b.Probability; });
    // Stands when the list is empty or the draw exceeds every threshold: with 0.1 and 0.3 alone, a
    // draw of 0.5 gives a common car.
    std::optional<VehicleCategory> category = VehicleCategory::CommonCar;
    for (const ProbabilityData& entry : probabilityList)
        if (draw <= entry.Probability) {
            category = CategoryOf(entry.Type);
            break;
        }
    return category ? prefabs->GetRandomVehicle(*category) : nullptr;
}

}  // namespace App::Vehicles

#include "ai/TankSpawner.h"

#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"

namespace App::AI {

void TankSpawner::OnCreate() {
    for (const Engine::Ref<TankSpawnPoint>& point : points) {
        if (!point) continue;
        point->OnActivate.Add(this, [this](TankSpawnPoint* activated) { OnActivatePoint.Raise(activated); });
        point->OnDeactivate.Add(this, [this](TankSpawnPoint* deactivated) { OnDeactivatePoint.Raise(deactivated); });
    }
}

void TankSpawner::OnDestroy() {
    for (const Engine::Ref<TankSpawnPoint>& point : points) {
        if (!point) continue;
        point->OnActivate.RemoveOwner(this);
        point->OnDeactivate.RemoveOwner(this);
    }
}

// The catalogue is taken at the first frame: the city places its points before the catalogues are made, and
// a service looked up too early stays missing for the whole scene.
void TankSpawner::Start() {
    prefabsManager = ServiceLocator::Get<PrefabsManager>();
    checkTimer.Run(CheckInterval);
}

void TankSpawner::Update() {
    if (!checkTimer.Done()) return;
    checkTimer.Run(CheckInterval);
    if (ActivePointCount() < MaxActivePoints) ActivateRandomPosition();
}

Engine::GameObject* TankSpawner::SpawnVehicle(const glm::vec3& position, const std::shared_ptr<Engine::Template>& prefab) {
    if (!prefab) return nullptr;
    return Engine::Instantiate(*prefab, position);
}

void TankSpawner::ActivateRandomPosition() {
    if (points.empty()) return;
    const int count = static_cast<int>(points.size());
    const int first = Engine::Random::Range(0, count);
    chosenPrefab = prefabsManager ? prefabsManager->GetRandomVehicle(GetCategory()) : nullptr;
    // Nothing to park: a point switched on without a vehicle would only hold a place.
    if (!chosenPrefab) return;
    for (int step = 0; step < count; ++step) {
        TankSpawnPoint* point = points[static_cast<std::size_t>((first + step) % count)].Get();
        if (point && Activatable(*point)) {
            point->Activate(chosenPrefab);
            return;
        }
    }
}

int TankSpawner::ActivePointCount() const {
    int active = 0;
    for (const Engine::Ref<TankSpawnPoint>& point : points)
        if (point && point->Activated()) ++active;
    return active;
}

bool TankSpawner::Activatable(TankSpawnPoint& point) {
    return !point.Activated() && point.GetPlayerDistance() > MinActivationDistance;
}

}  // namespace App::AI

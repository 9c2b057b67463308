/*
 * Keeps two lists of airplanes, those found parked below it at the start and those made on
 * request, and puts both through the same distance check. Spawn builds an airplane, looks for a
 * spawn point its bounds fit on, and listens for its Destroyed event to take it off the list
 * again. Respawn reuses a listed airplane of the id and otherwise goes through Spawn. The distance
 * check is driven by a timer that Update polls.
 */
#include "special_vehicles/airplane/spawn/AirplaneSpawner.h"

#include <glm/glm.hpp>

#include "ai/SpawnPoint.h"
#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/catalogues/VehiclePrefabId.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/VehicleCategory.h"
#include "foundation/services/ServiceLocator.h"
#include "foundation/settings/SettingsManager.h"
#include "foundation/settings/VehicleSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "player/PlayerModel.h"
#include "special_vehicles/airplane/AirplaneController.h"

namespace App::Spawn {

using Vehicles::Airplane::AirplaneController;

void AirplaneSpawner::OnCreate() {
    // A mask with the single bit of the impact layer; FreeSpawnPoint tests against nothing else.
    layerMask = 1 << Layers::Impact;
    player = &ServiceLocator::GetPlayerModel();
    prefabs = ServiceLocator::Get<PrefabsManager>();
    for (const auto& item : SettingsManager::VehicleSettings().airplanes) settings.push_back(item.get());

    for (AI::SpawnPoint* point : GetComponentsInChildren<AI::SpawnPoint>(true)) spawnPoints.emplace_back(point);
    for (AirplaneController* airplane : GetComponentsInChildren<AirplaneController>(true)) {
        // Parked for the whole scene unless a reported theft allows its removal later.
        airplane->Initialize(false);
        // Detached so that the airplane no longer depends on the spawner's own transform and
        // active state.
        airplane->Transform().SetParent(nullptr, true);
        airplanesInDock.emplace_back(airplane);
    }
    distanceCheckTimer.Run(distanceCheckInterval);
}

void AirplaneSpawner::Spawn(std::string_view vehicleID) {
    const PrefabsManager::Prefab airplaneTemplate =
        prefabs ? prefabs->GetVehicle(VehicleCategory::Airplane, vehicleID) : nullptr;
    if (!airplaneTemplate) return;
    // Built under a switched-off holder first: its bounds are the template's, and its colliders stay out of
    // the free-space test until it stands on the point found.
    Engine::GameObject* holder = Engine::GameObject::Create("AirplaneSpawnerHolder");
    holder->SetActive(false);
    Engine::GameObject* made = Engine::Instantiate(*airplaneTemplate, Transform().Position(),
                                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &holder->Transform());
    auto* airplane = made->GetComponent<AirplaneController>();
    AI::SpawnPoint* point = airplane ? FreeSpawnPoint(*airplane) : nullptr;
    // The airplane must leave the holder before the holder is destroyed below, as children go with
    // their parent. When no point is free it stays inside, and that same call disposes of it.
    if (point) {
        made->Transform().SetPositionAndRotation(point->Position(), point->Transform().Rotation());
        made->Transform().SetParent(nullptr);
    }
    Engine::DestroyImmediate(holder);
    // A point is looked for only when the controller exists, so this check covers a template
    // without one too, and airplane is not null from here on.
    if (!point) return;
    airplane->Initialize(true);
    airplane->Spawn(*point);
    airplane->Destroyed.Add(this, [this](AirplaneController& gone) { OnSpawnedDestroyed(gone); });
    spawned.emplace_back(airplane);
}

void AirplaneSpawner::Respawn(std::string_view id) {
    // An empty id matches no airplane and goes straight to Spawn. Otherwise list order decides: of
    // two airplanes with the same id, the one spawned earlier is put back.
    if (!id.empty())
        for (const Engine::Ref<AirplaneController>& airplane : spawned) {
            const VehiclePrefabId* prefabId = airplane ? airplane->ID() : nullptr;
            if (!prefabId || prefabId->tid != id) continue;
            airplane->Respawn(false);
            return;
        }
    Spawn(id);
}

AI::SpawnPoint* AirplaneSpawner::FreeSpawnPoint(const AirplaneController& airplane) {
    const Engine::Bounds& bounds = airplane.Bounds();
    // Points are tried in the order they were collected, and the first without an overlap is
    // returned. The ten-slot buffer is no limit here, since any count above 0 rules a point out.
    for (const Engine::Ref<AI::SpawnPoint>& point : spawnPoints) {
        if (!point) continue;
        const int blockers = Engine::Physics::OverlapBoxNonAlloc(point->Position() + bounds.center, bounds.extents,
                                                                 colliders, point->Transform().Rotation(), layerMask);
        if (blockers == 0) return point.Get();
    }
    return nullptr;
}

void AirplaneSpawner::Update() {
    if (!distanceCheckTimer.Done()) return;
    CheckDistances(spawned);
    CheckDistances(airplanesInDock);
    distanceCheckTimer.Run(distanceCheckInterval);
}

void AirplaneSpawner::CheckDistances(AirplaneList& airplanes) {
    const Engine::Transform* playerTransform = player ? player->Transform() : nullptr;
    // Without a player position there is nothing to measure from, so the airplanes keep their
    // present state until a later check.
    if (airplanes.empty() || !playerTransform) return;
    const glm::vec3 playerPosition = playerTransform->Position();
    // Backwards, so that erasing an entry does not move one that is still to be visited.
    for (int i = static_cast<int>(airplanes.size()) - 1; i >= 0; --i) {
        AirplaneController* airplane = airplanes[static_cast<std::size_t>(i)].Get();
        // An airplane that reports itself active is neither hidden nor destroyed, however far away
        // it is.
        if (!airplane || airplane->IsActive()) continue;
        const float distance = glm::distance(playerPosition, airplane->Transform().Position());
        if (airplane->EnableDistanceDestroy() && distance > destroyDistance) {
            // Taken off the list before the destruction, so a Destroyed event for it finds its
            // entry already gone.
            airplanes.erase(airplanes.begin() + i);
            Engine::Destroy(&airplane->GameObject());
            continue;
        }
        // With the default distances an airplane is shown at 150 m and hidden from 200 m on. At
        // 450 m one that allows destruction is gone already, while one that does not merely stays
        // hidden. Coming back within 200 m shows it again at the next check.
        airplane->GameObject().SetActive(distance < deactivationDistance);
    }
}

void AirplaneSpawner::OnSpawnedDestroyed(AirplaneController& airplane) {
    airplane.Destroyed.RemoveOwner(this);
    // Matched by address, not by id, so other airplanes of the same kind stay listed.
    std::erase_if(spawned, [&](const Engine::Ref<AirplaneController>& entry) { return entry.Get() == &airplane; });
}

}  // namespace App::Spawn

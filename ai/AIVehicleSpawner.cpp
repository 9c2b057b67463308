#include "ai/AIVehicleSpawner.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace App::AI {

AIController* AIVehicleSpawner::SpawnRandomAI() {
    AIController* vehicle = MakeVehicle();
    if (!vehicle) return nullptr;
    vehicles.emplace_back(vehicle);
    vehicle->ControllerDestroy.Add(this, [this](AIController* gone) {
        Forget(gone);
        Despawned.Raise(gone);
    });
    Spawned.Raise(vehicle);
    return vehicle;
}

void AIVehicleSpawner::DespawnAll() {
    for (const Engine::Ref<AIController>& vehicle : vehicles)
        if (vehicle) Engine::Destroy(&vehicle->GameObject());
}

// The vehicle is being destroyed, so its handle may already read as nothing: entries that do are gone too.
void AIVehicleSpawner::Forget(AIController* vehicle) {
    std::erase_if(vehicles, [vehicle](const Engine::Ref<AIController>& kept) { return !kept || kept.Get() == vehicle; });
}

}  // namespace App::AI

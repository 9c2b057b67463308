/*
 * Spawns a catalogue vehicle when the objective is activated and finishes the objective when that
 * vehicle's health reports its death. The vehicle also goes to the owner's ObjectiveData, which
 * listens to the same health under its own address, so either can stop without silencing the
 * other.
 */
#include "gui/objectives/ObjectiveDestroyVehicle.h"

#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/health/Health.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/objectives/ObjectiveData.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/parking/VehicleSpawner.h"

namespace App::GUI {

void ObjectiveDestroyVehicle::OnActivated() {
    // Activating again without a stop between would otherwise let the old vehicle's death finish
    // the new run.
    StopListening();
    auto* prefabs = ServiceLocator::Get<PrefabsManager>();
    auto* spawner = ServiceLocator::Get<Vehicles::VehicleSpawner>();
    PrefabsManager::Prefab prefab = prefabs ? prefabs->GetVehicle(vehicleToSpawnID) : nullptr;
    if (!prefab || !spawner) {
        Engine::Debug::LogError("The objective '{0}' could not make the vehicle '{1}'.", GameObject().Name(),
                                vehicleToSpawnID);
        return;
    }
    vehicle = spawner->SpawnVehicle(Position(), prefab);
    if (!vehicle) return;
    if (ObjectiveData* shared = Data()) shared->SetVehicle(vehicle.Get());
    const auto* hub = vehicle->GetComponent<Vehicles::VehicleComponents>();
    health = hub && hub->health ? hub->health.Get() : vehicle->GetComponent<Health>();
    if (Health* target = health.Get()) target->OnDie.Add(this, [this] { Finish(); });
}

void ObjectiveDestroyVehicle::OnStateChanged() {
    // CrimeObjectives deactivates from inside the Finished notice, so this can run twice for one
    // end; the second time health is already empty.
    if (CurrentState() == State::Inactive) StopListening();
}

void ObjectiveDestroyVehicle::StopListening() {
    if (Health* target = health.Get()) target->OnDie.RemoveOwner(this);
    health = nullptr;
}

}  // namespace App::GUI

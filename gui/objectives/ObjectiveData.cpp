/*
 * Tracks one vehicle for the objectives of an owner: SetVehicle switches its despawner off and
 * listens for its death, and CleanVehicle undoes both. The death handler is registered under this
 * object's address, which is how it is found again for removal.
 */
#include "gui/objectives/ObjectiveData.h"

#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/parking/DestroyGameObject.h"

namespace App::GUI {

namespace {

void KeepFromDespawner(Engine::GameObject& vehicle, bool keep) {
    if (auto* despawner = vehicle.GetComponent<Vehicles::DestroyGameObject>()) despawner->SetEnabled(!keep);
}

}  // namespace

ObjectiveData::~ObjectiveData() {
    // The handler captures this object, so a health that outlives it would otherwise call into
    // freed memory.
    if (Health* health = vehicleHealth.Get()) health->OnDie.RemoveOwner(this);
}

void ObjectiveData::SetVehicle(Engine::GameObject* value) {
    // Releases the previous vehicle first, or its death would mark the new one as killed.
    CleanVehicle(false);
    vehicle = value;
    if (!value) return;
    const auto* hub = value->GetComponent<Vehicles::VehicleComponents>();
    // The hub's health comes first, then one on the object itself; with neither, the killed flag
    // stays false.
    vehicleHealth = hub && hub->health ? hub->health.Get() : value->GetComponent<Health>();
    if (Health* health = vehicleHealth.Get())
        health->OnDie.Add(static_cast<const void*>(this), [this] {
            isVehicleKilled = true;
            if (Health* died = vehicleHealth.Get()) died->OnDie.RemoveOwner(this);
        });
    KeepFromDespawner(*value, true);
}

void ObjectiveData::CleanVehicle(bool destroy) {
    Engine::GameObject* tracked = vehicle.Get();
    if (Health* health = vehicleHealth.Get()) health->OnDie.RemoveOwner(this);
    if (tracked) {
        KeepFromDespawner(*tracked, false);
        if (destroy) {
            if (auto* hub = tracked->GetComponent<Vehicles::VehicleComponents>()) hub->KickOffCurrentDriver(true, false);
            Engine::Destroy(tracked);
        }
    }
    vehicle = nullptr;
    vehicleHealth = nullptr;
    // The flag goes with the vehicle, so it has to be read before the clean-up.
    isVehicleKilled = false;
}

}  // namespace App::GUI

/*
 * Gathers what the derived damage classes work with and offers them two ways to close the doors.
 * Initialize must run before either, since both do nothing without vehicleComponents.
 */
#include "vehicles/deformations/VehicleDeformationBase.h"

#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/deformations/CharactersInVehicle.h"

namespace App::Vehicles::Deformations {

void VehicleDeformationBase::Initialize() {
    vehicleComponents = GetComponent<VehicleComponents>();
    health = GetComponent<Health>();
    // Added without looking for an existing one, so Initialize should run once per vehicle.
    charactersInVehicle = GameObject().AddComponent<CharactersInVehicle>();
}

void VehicleDeformationBase::DestroyDoors() {
    if (!vehicleComponents) return;
    for (Engine::Transform* handle : {vehicleComponents->handleTrigger.Get(), vehicleComponents->passengerHandleTrigger.Get()})
        if (handle) Engine::Destroy(&handle->GameObject());
}

void VehicleDeformationBase::LockTheDoor() {
    if (!vehicleComponents || !vehicleComponents->doorReservator) return;
    // Being a child of the vehicle, the placeholder moves with it.
    Engine::GameObject* lock = Engine::GameObject::Create("doorLock", &Transform());
    vehicleComponents->doorReservator->Reserve(&lock->Transform());
}

}  // namespace App::Vehicles::Deformations

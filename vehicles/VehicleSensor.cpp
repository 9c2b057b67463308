/*
 * Narrows trigger contacts down to cars and hands each to a monitor, which the accessors read.
 */
#include "vehicles/VehicleSensor.h"

#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "vehicles/VehicleComponents.h"

namespace App::Vehicles {

void VehicleSensor::OnTriggerStay(Engine::Collider& other) {
    if (!other.GameObject().CompareTag(Tags::Vehicle)) return;
    // The tagged collider may belong to a child object, so the search goes up the hierarchy.
    auto* components = CustomKestruneExtensions::GetComponentInParents<VehicleComponents>(other);
    if (components && components->type == VehicleType::Car) car.MarkTrigger(components);
}

}  // namespace App::Vehicles

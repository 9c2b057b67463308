/*
 * Stay events mark touched handles, the physics step ages the marks, and an exit clears them at
 * once. Two monitors run side by side, for any handle and for the chosen one.
 */
#include "vehicles/VehicleHandleSensor.h"

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace App::Vehicles {

void VehicleHandleSensor::SetTargetHandle(Engine::Transform* value) {
    targetHandle = value;
    target.MarkTriggerExit();
}

void VehicleHandleSensor::FixedUpdate() {
    handle.FixedUpdate();
    target.FixedUpdate();
}

void VehicleHandleSensor::OnTriggerStay(Engine::Collider& other) {
    if (!other.GameObject().CompareTag(Tags::HandleTrigger)) return;
    Engine::Transform* touched = &other.Transform();
    handle.MarkTrigger(touched);
    if (touched == targetHandle.Get()) target.MarkTrigger(touched);
}

void VehicleHandleSensor::OnTriggerExit(Engine::Collider& other) {
    // Leaving a handle other than the remembered one changes nothing, so overlapping handles do
    // not clear each other's mark.
    if (&other.Transform() == handle.GetTrigger()) handle.MarkTriggerExit();
    if (&other.Transform() == target.GetTrigger()) target.MarkTriggerExit();
}

}  // namespace App::Vehicles

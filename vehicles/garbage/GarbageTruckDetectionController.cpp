/*
 * Passes a container's trigger events on to the garbage truck that caused them. Entering leads to
 * CheckDistanceAndRotation and leaving to StopCollect, both by way of DrivingAI, which lets
 * through trucks that are under AI control at that moment.
 */
#include "vehicles/garbage/GarbageTruckDetectionController.h"

#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/garbage/ContainerParameters.h"
#include "vehicles/garbage/GarbageTruckAI.h"
#include "vehicles/garbage/GarbageTruckManager.h"

namespace App::Vehicles::Garbage {

namespace {
// The AI of an AI-driven garbage truck whose root collider this is; none for anything else.
GarbageTruckAI* DrivingAI(const Engine::Collider& other) {
    const Engine::GameObject& vehicle = other.GameObject();
    if (!vehicle.CompareTag(Tags::Vehicle) || !vehicle.GetComponent<GarbageTruckManager>()) return nullptr;
    auto* modes = vehicle.GetComponent<VehicleModesHandler>();
    // A truck handed to the player between entering and leaving gets no exit call; its own
    // FixedUpdate clears the job in that case.
    if (!modes || modes->Mode() != VehicleMode::AI) return nullptr;
    return vehicle.GetComponent<GarbageTruckAI>();
}
}  // namespace

void GarbageTruckDetectionController::OnCreate() {
    container = CustomKestruneExtensions::GetComponentInParents<ContainerParameters>(*this);
}

void GarbageTruckDetectionController::OnTriggerEnter(Engine::Collider& other) {
    // A trigger with no container above it is ignored.
    if (!container) return;
    if (GarbageTruckAI* ai = DrivingAI(other)) ai->CheckDistanceAndRotation();
}

void GarbageTruckDetectionController::OnTriggerExit(Engine::Collider& other) {
    if (!container) return;
    if (GarbageTruckAI* ai = DrivingAI(other)) ai->StopCollect();
}

}  // namespace App::Vehicles::Garbage

/*
 * Remembers which container the pitchfork could lift, driven by trigger contacts. Entering
 * contacts are narrowed to a container's contact collider and then to a square angle against the
 * truck, and the last one to pass both is held until its own collider leaves or a caller sets
 * another. Without a truck manager above it, the detector picks up nothing on its own.
 */
#include "vehicles/garbage/ContainerDetectorController.h"

#include <cmath>

#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "vehicles/garbage/ContainerParameters.h"
#include "vehicles/garbage/GarbageSettings.h"
#include "vehicles/garbage/GarbageTruckManager.h"

namespace App::Vehicles::Garbage {

void ContainerDetectorController::OnCreate() {
    manager = CustomKestruneExtensions::GetComponentInParents<GarbageTruckManager>(*this);
}

ContainerParameters* ContainerDetectorController::ActualContainer() const { return actualContainer.Get(); }

void ContainerDetectorController::SetActualContainer(ContainerParameters* container) { actualContainer = container; }

bool ContainerDetectorController::SquareToTruck(float angleDegrees) {
    // A small margin for the float error of a rotation that is exactly on the band's edge.
    constexpr float Epsilon = 1e-3f;
    // With 90 degrees as the target and 5 as the tolerance, 85 to 95 pass and 84 does not.
    return std::abs(angleDegrees - GarbageSettings::DumpsterCorrectAngle) <= GarbageSettings::DumpsterAngleTolerance + Epsilon;
}

ContainerParameters* ContainerDetectorController::ContainerOf(const Engine::Collider& other) {
    const Engine::GameObject& object = other.GameObject();
    if (!object.CompareTag(Tags::Dumpster) || object.Name() != GarbageSettings::ContactColliderName) return nullptr;
    return CustomKestruneExtensions::GetComponentInParents<ContainerParameters>(object);
}

void ContainerDetectorController::OnTriggerEnter(Engine::Collider& other) {
    if (!manager) return;
    ContainerParameters* container = ContainerOf(other);
    if (!container) return;
    // The angle is measured on entry alone, so a container that comes in skewed leaves the held
    // one as it was.
    const float angle = Engine::Mathf::Angle(manager->Transform().Rotation(), container->Transform().Rotation());
    if (SquareToTruck(angle)) actualContainer = container;
}

void ContainerDetectorController::OnTriggerExit(Engine::Collider& other) {
    ContainerParameters* container = ContainerOf(other);
    // Another container leaving the trigger must not drop the one being held.
    if (container && container == actualContainer.Get()) actualContainer = nullptr;
}

}  // namespace App::Vehicles::Garbage

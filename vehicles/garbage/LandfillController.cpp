/*
 * Switches a landfill's marker and trigger together, and passes a truck's arrival and departure on
 * to its GarbageTruckManager. Entering sets the truck's facing and presence and remembers the
 * truck, so that leaving clears the flag on that same truck.
 */
#include "vehicles/garbage/LandfillController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "vehicles/garbage/GarbageTruckManager.h"

namespace App::Vehicles::Garbage {

void LandfillController::OnCreate() {
    trigger = GetComponent<Engine::SphereCollider>();
    DeactivateEffect();
}

void LandfillController::ActivateEffect() { SetLit(true); }

void LandfillController::DeactivateEffect() { SetLit(false); }

void LandfillController::SetLit(bool lit) {
    if (Effect) Effect->SetActive(lit);
    if (trigger) trigger->SetEnabled(lit);
}

void LandfillController::OnTriggerEnter(Engine::Collider& other) {
    auto* entering = other.GameObject().GetComponent<GarbageTruckManager>();
    if (!entering) return;
    const glm::vec3 here = Transform().Position();
    // The nearer marker decides: Front 4 units away and Back 10 gives true. Without both markers
    // the previous value stays.
    if (entering->Front && entering->Back)
        entering->SetInFront(glm::distance(entering->Front->Position(), here) <
                             glm::distance(entering->Back->Position(), here));
    truck = entering;
    entering->SetInLandfill(true);
}

void LandfillController::OnTriggerExit(Engine::Collider& other) {
    if (!truck || &other.GameObject() != &truck->GameObject()) return;
    truck->SetInLandfill(false);
    truck = nullptr;
}

}  // namespace App::Vehicles::Garbage

/*
 * Switches a mech's controller, guns and cabin along with its owner, all from OnSwitched, which
 * the base class calls on gaining and on losing an owner.
 */
#include "special_vehicles/MechManager.h"

#include "combat/guns/PlayerGunHandle.h"
#include "platform/core/GameObject.h"
#include "special_vehicles/mech/MechCabinRotator.h"
#include "special_vehicles/mech/MechController.h"

namespace App::SpecialVehicles {

void MechManager::OnCreate() {
    controller = GetComponent<MechController>();
    cabinRotator = GetComponentInChildren<MechCabinRotator>(true);
}

void MechManager::OnSwitched(bool active) {
    Engine::GameObject* owner = Owner();
    if (active) {
        // Must be saved before the scale is zeroed, as ExitVehicle has only this copy to restore.
        driverScale = owner->Transform().LocalScale();
        owner->Transform().SetLocalScale(glm::vec3(0.0f));
    } else {
        ExitVehicle();
    }
    if (controller) controller->SetIsActive(active);
    // A driverless mech's guns never fire.
    for (Combat::PlayerGunHandle* gun : GetComponentsInChildren<Combat::PlayerGunHandle>(true)) gun->SetEnabled(active);
    using Control = MechCabinRotator::ControlType;
    if (cabinRotator) cabinRotator->Type = active ? Control::PlayerControl : Control::Stay;
}

// Needs the owner still set, which holds in OnSwitched because Deactivate clears it only
// afterwards.
void MechManager::ExitVehicle() {
    if (Engine::GameObject* owner = Owner()) owner->Transform().SetLocalScale(driverScale);
}

}  // namespace App::SpecialVehicles

#include "special_vehicles/OwnedVehicleDriver.h"

#include "platform/core/GameObject.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::SpecialVehicles {

bool OwnedVehicleDriver::Activate(Vehicles::VehicleComponents& vehicle) {
    manager = FindManager(vehicle);
    if (!manager) return false;
    manager->Activate(GameObject());
    return true;
}

void OwnedVehicleDriver::SetUseVehicleParameter(bool value) {
    if (AnimatorHandler()) AnimatorHandler()->SetUseTank(value);
}

void OwnedVehicleDriver::Stop() {
    if (manager) manager->Deactivate();
    SetUseVehicleParameter(false);
}

}  // namespace App::SpecialVehicles

#include "special_vehicles/MechDriver.h"

#include "platform/core/GameObject.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::SpecialVehicles {

bool MechDriver::Activate(Vehicles::VehicleComponents& vehicle) {
    manager = vehicle.GetComponent<MechManager>();
    if (!manager) return false;
    manager->Activate(GameObject());
    return true;
}

bool MechDriver::ManagerActive() const { return manager && manager->IsActive(); }

void MechDriver::SetUseVehicleParameter(bool value) {
    if (AnimatorHandler()) AnimatorHandler()->SetUseTank(value);
}

void MechDriver::Stop() {
    if (manager) manager->Deactivate();
    SetUseVehicleParameter(false);
}

}  // namespace App::SpecialVehicles

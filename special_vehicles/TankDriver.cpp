#include "special_vehicles/TankDriver.h"

#include "platform/core/GameObject.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

bool TankDriver::Activate(Vehicles::VehicleComponents& vehicle) {
    manager = vehicle.GetComponent<TankManager>();
    if (!manager) return false;
    manager->Activate();
    return true;
}

bool TankDriver::ManagerActive() const { return manager && manager->Active; }

void TankDriver::SetUseVehicleParameter(bool value) {
    if (AnimatorHandler()) AnimatorHandler()->SetUseTank(value);
}

void TankDriver::Stop() {
    if (manager) manager->Active = false;
    SetUseVehicleParameter(false);
}

}  // namespace App::SpecialVehicles

#include "special_vehicles/AirplaneDriver.h"

#include "platform/core/GameObject.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::SpecialVehicles {

bool AirplaneDriver::Activate(Vehicles::VehicleComponents& vehicle) {
    manager = vehicle.GetComponent<AirplaneManager>();
    if (!manager) return false;
    manager->Activate(GameObject());
    return true;
}

bool AirplaneDriver::ManagerActive() const { return manager && manager->IsActive(); }

void AirplaneDriver::SetUseVehicleParameter(bool value) {
    if (AnimatorHandler()) AnimatorHandler()->SetUseTank(value);
}

void AirplaneDriver::Stop() {
    if (manager) manager->Deactivate();
    SetUseVehicleParameter(false);
}

}  // namespace App::SpecialVehicles

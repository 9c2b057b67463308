#include "special_vehicles/TankDriver.h"

#include "platform/core/GameObject.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

bool TankDriver::Activate(Vehicles::VehicleComponents& vehicle) {
    manager = vehicle.GetComponent<TankManager>();
    if (!manager) return false;
    manager->Activate();
    return true;
}

bool TankDriver::ManagerActive() const { return manager && manager->Active; }

void TankDriver::Stop() {
    if (manager) manager->Active = false;
    SetUseVehicleParameter(false);
}

}  // namespace App::SpecialVehicles

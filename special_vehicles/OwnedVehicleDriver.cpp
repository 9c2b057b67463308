#include "special_vehicles/OwnedVehicleDriver.h"

#include "platform/core/GameObject.h"

namespace App::SpecialVehicles {

bool OwnedVehicleDriver::Activate(Vehicles::VehicleComponents& vehicle) {
    manager = FindManager(vehicle);
    if (!manager) return false;
    manager->Activate(GameObject());
    return true;
}

void OwnedVehicleDriver::Stop() {
    if (manager) manager->Deactivate();
    SetUseVehicleParameter(false);
}

}  // namespace App::SpecialVehicles

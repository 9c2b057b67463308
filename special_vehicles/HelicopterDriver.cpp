#include "special_vehicles/HelicopterDriver.h"

#include "platform/core/GameObject.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

bool HelicopterDriver::Activate(Vehicles::VehicleComponents& vehicle) {
    manager = vehicle.GetComponent<HelicopterManager>();
    if (!manager) return false;
    manager->active = true;
    return true;
}

bool HelicopterDriver::ManagerActive() const { return manager && manager->active; }

bool HelicopterDriver::CanLand() const { return manager && manager->CanLand(); }

void HelicopterDriver::Stop() {
    if (CanLand()) manager->Land();
}

}  // namespace App::SpecialVehicles

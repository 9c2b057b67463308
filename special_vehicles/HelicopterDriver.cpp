#include "special_vehicles/HelicopterDriver.h"

#include "platform/core/GameObject.h"
#include "special_vehicles/HelicopterManager.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

void HelicopterDriver::Update() {
    if (!running) return;
    if (Vehicles::VehicleComponents* vehicle = Vehicle(); vehicle && manager.Get() == nullptr) {
        manager = vehicle->GetComponent<HelicopterManager>();
        if (manager) manager->active = true;
        return;
    }
    if (manager && !manager->active) {
        AbstractVehicleDriver::Stop();
        manager = nullptr;
    }
}

bool HelicopterDriver::CanLand() const { return manager && manager->CanLand(); }

void HelicopterDriver::Stop() {
    if (CanLand()) manager->Land();
}

}  // namespace App::SpecialVehicles

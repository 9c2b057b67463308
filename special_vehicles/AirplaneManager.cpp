/*
 * Passes the owned vehicle's switching on to the flight controller, which is looked up once on
 * creation; without a controller, switching does nothing here.
 */
#include "special_vehicles/AirplaneManager.h"

#include "platform/core/GameObject.h"
#include "special_vehicles/airplane/AirplaneController.h"

namespace App::SpecialVehicles {

void AirplaneManager::OnCreate() { controller = GetComponent<Vehicles::Airplane::AirplaneController>(); }

void AirplaneManager::OnSwitched(bool active) {
    if (Vehicles::Airplane::AirplaneController* flight = controller.Get()) flight->SetIsActive(active);
}

}  // namespace App::SpecialVehicles

/*
 * Reads the vehicle inputs each physics step and hands them to the tank's drive, provided both
 * components were found and the tank is active.
 */
#include "special_vehicles/tank/PlayerTankController.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "special_vehicles/TankManager.h"
#include "special_vehicles/tank/TankController.h"
#include "vehicles/VehicleInputsHelper.h"

namespace App::Vehicles::Tank {

void PlayerTankController::OnCreate() {
    tankController = CustomKestruneExtensions::GetComponentSafe<TankController>(*this);
    tankManager = CustomKestruneExtensions::GetComponentSafe<SpecialVehicles::TankManager>(*this);
}

void PlayerTankController::FixedUpdate() {
    if (!tankManager || !tankManager->Active || !tankController) return;
    // The last value goes back in because the steering ramps from it; skipped steps leave it as it
    // was.
    horizontalInput = VehicleInputsHelper::GetHorizonatalInput(horizontalInput);
    tankController->Move(VehicleInputsHelper::GetVerticalInput(), horizontalInput);
}

}  // namespace App::Vehicles::Tank

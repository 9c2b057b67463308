/*
 * Passes the stored throttle and steering to the car in each physics step, with the skid brake
 * taking precedence.
 */
#include "vehicles/traffic/ai/ManualVehicleController.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "vehicles/VehicleInterfaces.h"
#include "vehicles/traffic/ai/SkidBrake.h"

namespace App::Vehicles {

void ManualVehicleController::OnCreate() {
    vehicleController = CustomKestruneExtensions::GetComponentSafe<IVehicleController>(ComponentsRoot().GameObject());
    skidBrake = CustomKestruneExtensions::GetComponentSafe<SkidBrake>(*this);
}

void ManualVehicleController::FixedUpdate() {
    if (!vehicleController) return;
    // The hold replaces the throttle but keeps the steering; the stored throttle applies again as
    // soon as the hold ends.
    if (skidBrake && skidBrake->IsBreaking())
        vehicleController->Move(horizontalInput, 0.0f, -1.0f, 1.0f);
    else
        vehicleController->Move(horizontalInput, verticalInput, 0.0f, 0.0f);
}

}  // namespace App::Vehicles

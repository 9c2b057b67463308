/*
 * Gives a seated mech pilot the vehicle camera, once the base driver has switched the mech on.
 */
#include "special_vehicles/MechDriver.h"

#include "player/camera/CameraManager.h"

namespace App::SpecialVehicles {

void MechDriver::SetSeatedCamera(Camera::CameraManager& cameras, Vehicles::VehicleComponents& vehicle) {
    cameras.SetVehicleCamera(vehicle);
}

}  // namespace App::SpecialVehicles

/*
 * Puts the rider's hands on the handlebar in the IK pass, when the board has a left handle.
 */
#include "special_vehicles/GyroboardDriver.h"

#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

void GyroboardDriver::OnAnimatorIK(int) {
    const Vehicles::VehicleComponents* vehicle = Vehicle();
    if (running && vehicle && vehicle->leftHandle && SittingIn()) GripHandlebar(*vehicle);
}

}  // namespace App::SpecialVehicles

/*
 * Gives the shared owned-vehicle entry its airplane parts: a camera on the airplane's own target,
 * and a message for each seating or release.
 */
#include "special_vehicles/AirplaneDriver.h"

#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "player/camera/CameraManager.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

void AirplaneDriver::SetSeatedCamera(Camera::CameraManager& cameras, Vehicles::VehicleComponents& vehicle) {
    cameras.SetAircraftCamera(vehicle.cameraTarget.Get());
}

void AirplaneDriver::SetVehicled(bool vehicled, Vehicles::VehicleComponents* vehicle, bool fixRotation) {
    // The base runs first, so listeners hear of the change only after it is made; Vehicle() below
    // is likewise read after it.
    OwnedVehicleDriver::SetVehicled(vehicled, vehicle, fixRotation);
    // The airplane left is the one remembered, also when the release names none.
    Vehicles::VehicleComponents* airplane = vehicle ? vehicle : Vehicle();
    ServiceLocator::SendMessage(vehicled ? MessageID::Airplane::Enter : MessageID::Airplane::Leave,
                                static_cast<Vehicles::AbstractVehicleDriver*>(this), airplane);
}

}  // namespace App::SpecialVehicles

#pragma once

#include "special_vehicles/AirplaneManager.h"
#include "special_vehicles/OwnedVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character into an airplane: the aircraft camera and the `Airplane` screen for the player, and Stop
// switches the airplane off in mid-air too. Entering and leaving are announced on the bus with the airplane as
// data.
class AirplaneDriver : public OwnedVehicleDriver {
public:
    AirplaneDriver()
        : OwnedVehicleDriver(VehicleType::Airplane, "Player can not be thrown out from an Aircraft",
                             GUI::PanelType::Airplane) {}

protected:
    OwnedVehicleManager* FindManager(Vehicles::VehicleComponents& vehicle) const override {
        return vehicle.GetComponent<AirplaneManager>();
    }
    void SetSeatedCamera(Camera::CameraManager& cameras, Vehicles::VehicleComponents& vehicle) override;
    void SetVehicled(bool vehicled, Vehicles::VehicleComponents* vehicle, bool fixRotation) override;
};

}  // namespace App::SpecialVehicles

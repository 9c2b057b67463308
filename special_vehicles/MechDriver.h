#pragma once

#include "special_vehicles/MechManager.h"
#include "special_vehicles/OwnedVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character into a mech: no walk to the handle and no get-in clip, he is on the seat at once, hidden
// inside, with the vehicle camera and the `Mech` screen for the player. Nobody can throw him out.
class MechDriver : public OwnedVehicleDriver {
public:
    MechDriver()
        : OwnedVehicleDriver(VehicleType::Mech, "Player can not be throwed from a Mech", GUI::PanelType::Mech) {}

protected:
    OwnedVehicleManager* FindManager(Vehicles::VehicleComponents& vehicle) const override {
        return vehicle.GetComponent<MechManager>();
    }
    void SetSeatedCamera(Camera::CameraManager& cameras, Vehicles::VehicleComponents& vehicle) override;
};

}  // namespace App::SpecialVehicles

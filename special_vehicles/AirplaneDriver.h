#pragma once

#include "special_vehicles/AirplaneManager.h"
#include "special_vehicles/OwnedVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character into an airplane: seated at once, the airplane switched on, and for the player the
// aircraft camera and the `Airplane` screen. Stop switches the airplane off (in mid-air too) and the next frame
// puts the character at the handle and lets him out. Entering and leaving are announced on the bus with the
// airplane as data. However the character is let go (leaving, a kick-out, a reset), the airplane is left
// switched off, so that it never keeps taking the player's axes without him.
class AirplaneDriver : public OwnedVehicleDriver {
public:
    AirplaneDriver() : OwnedVehicleDriver(VehicleType::Airplane, "Player can not be thrown out from an Aircraft") {}

    // Also needs the touched handle to be an airplane's.
    bool Runnable(bool useTargetTrigger) const override;
    void Update() override;

protected:
    OwnedVehicleManager* FindManager(Vehicles::VehicleComponents& vehicle) const override {
        return vehicle.GetComponent<AirplaneManager>();
    }
    bool Activate(Vehicles::VehicleComponents& vehicle) override;
    void ForgetManager() override;
    void SetVehicled(bool vehicled, Vehicles::VehicleComponents* vehicle, bool fixRotation) override;
};

}  // namespace App::SpecialVehicles

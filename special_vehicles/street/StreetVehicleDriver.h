#pragma once

#include "special_vehicles/SpecialVehicleDriver.h"

namespace App::SpecialVehicles {

// A street vehicle's driver while the boarding animations are not in the game: the character is seated from
// Run and released by Stop, and the vehicle's mode follows him. A vehicle lying on the ground is stood up
// first; a ridden one has its rider thrown off at once.
class StreetVehicleDriver : public InstantVehicleDriver {
public:
    using InstantVehicleDriver::InstantVehicleDriver;

protected:
    void SetVehicled(bool vehicled, Vehicles::VehicleComponents* vehicle, bool fixRotation) override;
    // The character has just taken the vehicle's seat: what this kind adds.
    virtual void OnSeated(Vehicles::VehicleComponents& vehicle) {}

private:
    // The vehicle carries this character from now on: its mode, and the player's camera and panel.
    void TakeSeat(Vehicles::VehicleComponents& vehicle);
    // The player is back on foot: his own camera and the game screen.
    void ShowOnFootView();
};

}  // namespace App::SpecialVehicles

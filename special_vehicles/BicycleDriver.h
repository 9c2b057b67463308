#pragma once

#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/street/StreetVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the bicycle and off it again.
class BicycleDriver : public StreetVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    BicycleDriver()
        : StreetVehicleDriver({VehicleType::Bicycle, &Handler::SittingOnBicycleState,
                              &Handler::ThrowOutBicycleDriverState, nullptr,
                              &Handler::UseBicycle, &Handler::SetUseBicycle}) {}
};

}  // namespace App::SpecialVehicles

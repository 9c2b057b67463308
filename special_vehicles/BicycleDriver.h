#pragma once

#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/SpecialVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the bicycle and off it again.
class BicycleDriver : public InstantVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    BicycleDriver()
        : InstantVehicleDriver({VehicleType::Bicycle, &Handler::SittingOnBicycleState,
                                &Handler::ThrowOutBicycleDriverState, nullptr,
                                &Handler::UseBicycle, &Handler::SetUseBicycle}) {}
};

}  // namespace App::SpecialVehicles

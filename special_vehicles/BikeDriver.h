#pragma once

#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/SpecialVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the motorbike and off it again.
class BikeDriver : public InstantVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    BikeDriver()
        : InstantVehicleDriver({VehicleType::Bike, &Handler::SittingOnBikeState,
                                &Handler::ThrowOutBikeDriverState, nullptr,
                                &Handler::UseBike, &Handler::SetUseBike}) {}
};

}  // namespace App::SpecialVehicles

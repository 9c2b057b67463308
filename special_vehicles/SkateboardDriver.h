#pragma once

#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/street/StreetVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the skateboard and off it again.
class SkateboardDriver : public StreetVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    SkateboardDriver()
        : StreetVehicleDriver({VehicleType::Skateboard, &Handler::SkateboardGroundedState,
                              &Handler::ThrowOutSkateboardDriverState, nullptr,
                              &Handler::UseSkateboard, &Handler::SetUseSkateboard}) {}
};

}  // namespace App::SpecialVehicles

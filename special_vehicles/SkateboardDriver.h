#pragma once

#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/SpecialVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the skateboard and off it again.
class SkateboardDriver : public InstantVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    SkateboardDriver()
        : InstantVehicleDriver({VehicleType::Skateboard, &Handler::SkateboardGroundedState,
                                &Handler::ThrowOutSkateboardDriverState, nullptr,
                                &Handler::UseSkateboard, &Handler::SetUseSkateboard}) {}
};

}  // namespace App::SpecialVehicles

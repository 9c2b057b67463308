#pragma once

#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/SpecialVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the gyroboard and off it again.
class GyroboardDriver : public InstantVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    GyroboardDriver()
        : InstantVehicleDriver({VehicleType::Gyroboard, &Handler::StandingOnGyroboardState,
                                &Handler::ThrowOutGyroboardDriverState, nullptr,
                                &Handler::UseGyroboard, &Handler::SetUseGyroboard}) {}
};

}  // namespace App::SpecialVehicles

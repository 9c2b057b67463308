#pragma once

#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/street/StreetVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the gyroboard and off it again; a board with a handlebar has his hands on it.
class GyroboardDriver : public StreetVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    GyroboardDriver()
        : StreetVehicleDriver({VehicleType::Gyroboard, &Handler::StandingOnGyroboardState,
                               &Handler::ThrowOutGyroboardDriverState, nullptr, &Handler::UseGyroboard,
                               &Handler::SetUseGyroboard},
                              {&Handler::GetOnGyroboardState, &Handler::GetOffGyroboardState,
                               StreetVehicleBoarding::StartOfState}) {}

    void OnAnimatorIK(int layerIndex) override;
};

}  // namespace App::SpecialVehicles

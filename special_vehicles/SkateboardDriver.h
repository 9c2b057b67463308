#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/street/StreetVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the skateboard and off it again. Half a second after he steps on, the rider and
// the deck start riding together, which takes both animators out of their get-on states.
class SkateboardDriver : public StreetVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    // Seconds between stepping on and starting to ride.
    static constexpr float StartDelay = 0.5f;

    SkateboardDriver()
        : StreetVehicleDriver({VehicleType::Skateboard, &Handler::SkateboardGroundedState,
                              &Handler::ThrowOutSkateboardDriverState, nullptr,
                              &Handler::UseSkateboard, &Handler::SetUseSkateboard}) {}

    void Update() override;

protected:
    void OnSeated(Vehicles::VehicleComponents& vehicle) override;

private:
    DurationTimer startSkateboardTimer;
};

}  // namespace App::SpecialVehicles

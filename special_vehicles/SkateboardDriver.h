#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/street/StreetVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the skateboard and off it again. Half a second after he steps on, the rider and
// the deck start riding together, which takes both animators out of their get-on states. While he rides,
// his animation lifts and lowers him on the deck (pushes, jumps) through the seat's height.
class SkateboardDriver : public StreetVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    // Seconds between stepping on and starting to ride.
    static constexpr float StartDelay = 0.5f;
    // The tag of every riding state of the rider's skateboard machine.
    static constexpr const char* RidingTag = "ActiveSkateboard";

    SkateboardDriver()
        : StreetVehicleDriver({VehicleType::Skateboard, &Handler::SkateboardGroundedState,
                               &Handler::ThrowOutSkateboardDriverState, nullptr, &Handler::UseSkateboard,
                               &Handler::SetUseSkateboard},
                              {&Handler::GetOnSkateboardState, &Handler::GetOffSkateboardState,
                               StreetVehicleBoarding::StartOfState}) {}

    // Any riding state counts as seated: pushes, jumps, falls and landings too.
    bool SittingIn() const override;
    void Start() override;
    void OnAnimatorMove() override;

protected:
    void OnReachedHandle(Vehicles::VehicleComponents& vehicle) override;
    void WhileGettingOn(Vehicles::VehicleComponents& vehicle) override;

private:
    DurationTimer startSkateboardTimer;
};

}  // namespace App::SpecialVehicles

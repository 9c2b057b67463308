#pragma once

#include "vehicles/AbstractVehicleDriver.h"

namespace App::Player::Definition {
class PlayerAnimatorHandler;
}

namespace App::SpecialVehicles {

// What the driver protocol needs of one special vehicle kind's animation: its seated state, its throw-out
// state (none for a kind whose driver cannot be thrown out, which then names the refusal) and its use flag.
struct SpecialVehicleAnimation {
    using Handler = Player::Definition::PlayerAnimatorHandler;
    VehicleType type;
    const AnimatorState& (Handler::*sittingState)() const;
    const AnimatorState& (Handler::*throwOutState)() const;
    const char* cannotBeThrownOut;
    bool (Handler::*useVehicle)() const;
    void (Handler::*setUseVehicle)(bool);
};

// A driver kind of the special vehicles, whose animator contract is given by its kind's description.
class SpecialVehicleDriver : public Vehicles::AbstractVehicleDriver {
public:
    explicit SpecialVehicleDriver(const SpecialVehicleAnimation& animation) : animation(animation) {}

    VehicleType GetVehicleType() const override { return animation.type; }
    const AnimatorState& GetSittingState() const override;
    const AnimatorState& GetThrowOutDriverState() const override;
    bool GetUseVehicleParameter() const override;
    void SetUseVehicleParameter(bool useVehicle) override;
    // These kinds seat the character at once, without an entry to wait for.
    bool SittingIn() const override { return running; }

protected:
    Player::Definition::PlayerAnimatorHandler* AnimatorHandler() const { return animatorHandler.Get(); }

private:
    SpecialVehicleAnimation animation;
};

}  // namespace App::SpecialVehicles

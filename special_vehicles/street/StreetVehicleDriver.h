#pragma once

#include "special_vehicles/SpecialVehicleDriver.h"

namespace Engine {
class Transform;
}

namespace App::SpecialVehicles {

// The boarding animation of one street-vehicle kind: its get-on and get-off states, and the share of the
// get-on state after which the character slides onto the seat (StartOfState: from its first frame).
struct StreetVehicleBoarding {
    using Handler = Player::Definition::PlayerAnimatorHandler;
    static constexpr float StartOfState = -1.0f;
    const AnimatorState& (Handler::*getOnState)() const;
    const AnimatorState& (Handler::*getOffState)() const;
    float seatSlideAfter;
};

// A street vehicle's driver: each frame it walks the character to the handle, lets the animator play the
// get-on (or, on a ridden vehicle, the throw-out) state while it slides him onto the seat, hands the vehicle
// to the player or the AI once he sits, and on leaving plays the get-off state and releases him beside the
// handle. While he walks, mounts or dismounts the vehicle is held standing.
class StreetVehicleDriver : public SpecialVehicleDriver {
public:
    StreetVehicleDriver(const SpecialVehicleAnimation& animation, const StreetVehicleBoarding& boarding)
        : SpecialVehicleDriver(animation), boarding(boarding) {}

    // The seated state runs.
    bool SittingIn() const override { return AbstractVehicleDriver::SittingIn(); }
    void Update() override;

protected:
    void SetVehicled(bool vehicled, Vehicles::VehicleComponents* vehicle, bool fixRotation) override;
    // The trigger the character walks to before he gets on.
    virtual Engine::Transform* ApproachTarget(const Vehicles::VehicleComponents& vehicle) const;
    // Once a frame while riding, before the boarding steps.
    virtual void OnRidingFrame(Vehicles::VehicleComponents& vehicle) {}
    // The character reached the handle and the animator may enter the vehicle's machine.
    virtual void OnReachedHandle(Vehicles::VehicleComponents& vehicle) {}
    // Every frame of the get-on state.
    virtual void WhileGettingOn(Vehicles::VehicleComponents& vehicle) {}
    // The character has just taken the vehicle's seat: what this kind adds.
    virtual void OnSeated(Vehicles::VehicleComponents& vehicle) {}

    const AnimatorState& GetOnState() const;
    const AnimatorState& GetOffState() const;
    // Both hands on the grips, turned with them.
    void GripHandlebar(const Vehicles::VehicleComponents& vehicle);

private:
    void Approach(Vehicles::VehicleComponents& vehicle);
    void StepState(Vehicles::VehicleComponents& vehicle);
    // Moves and turns the character toward the target at walking pace.
    void MoveToward(const Engine::Transform& target);
    // Keeps the vehicle standing for one more second while the character boards or leaves it.
    static void HoldStanding(Vehicles::VehicleComponents& vehicle);
    // The vehicle carries this character from now on: its mode, and the player's camera and panel.
    void TakeSeat(Vehicles::VehicleComponents& vehicle);
    // The player is back on foot: his own camera and the game screen.
    void ShowOnFootView();

    StreetVehicleBoarding boarding;
};

}  // namespace App::SpecialVehicles

#pragma once

#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/street/StreetVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the bicycle and off it again; seated, his hands hold the grips and his feet
// ride the pedals.
class BicycleDriver : public StreetVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    // The pedal goals sit this far above the pedals, where the sole rests rather than the ankle.
    static constexpr float FootAbovePedal = 0.05f;

    BicycleDriver();

    void OnAnimatorIK(int layerIndex) override;
    // Receiver of the get-off clip's event; getting off needs nothing at that moment.
    void OnGetOffBike() {}

protected:
    void SetVehicled(bool vehicled, Vehicles::VehicleComponents* vehicle, bool fixRotation) override;
    Engine::Transform* ApproachTarget(const Vehicles::VehicleComponents& vehicle) const override;
    void OnRidingFrame(Vehicles::VehicleComponents& vehicle) override;
};

}  // namespace App::SpecialVehicles

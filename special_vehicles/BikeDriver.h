#pragma once

#include "vehicles/AbstractVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character onto the motorbike and off it again. Each frame it walks him to the handle, seats him
// through the get-on animation, hands the bike to the player or the AI once he sits, and gives it back to
// nobody while he gets off; while he sits, his hands and feet hold the grips and pegs.
class BikeDriver : public Vehicles::AbstractVehicleDriver {
public:
    BikeDriver();

    VehicleType GetVehicleType() const override { return VehicleType::Bike; }
    const AnimatorState& GetSittingState() const override;
    const AnimatorState& GetThrowOutDriverState() const override;
    bool GetUseVehicleParameter() const override;
    void SetUseVehicleParameter(bool useVehicle) override;
    // As the base; besides, an entry that reached the handle but whose get-on clip never began (the animator
    // is held in another vehicle's machine) is given up, so that the character is not kept on the bike for
    // good.
    void Stop() override;

    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

    // Target of the get-off clip's event; the frame step does the work.
    void OnGetOffBike() {}

protected:
    void SetVehicled(bool vehicled, Vehicles::VehicleComponents* vehicle, bool fixRotation) override;

private:
    // Moves and turns the character toward the target at walking pace; true once he is there.
    bool MoveToward(const Engine::Transform& target);
    void Approach(const Vehicles::VehicleComponents& bike);
    void StepState(Vehicles::VehicleComponents& bike);
    // The seated frames: the first one hands the bike over.
    void SitDown(Vehicles::VehicleComponents& bike);
    void GetOff(Vehicles::VehicleComponents& bike);
};

}  // namespace App::SpecialVehicles

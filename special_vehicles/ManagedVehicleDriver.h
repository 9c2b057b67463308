#pragma once

#include "special_vehicles/SpecialVehicleDriver.h"

namespace App::SpecialVehicles {

// A driver whose vehicle has an on/off manager: the character is seated at once, the first frame switches
// the manager on, and the character steps out on the first frame that finds it switched off again.
class ManagedVehicleDriver : public SpecialVehicleDriver {
public:
    using SpecialVehicleDriver::SpecialVehicleDriver;

    void Update() override;

protected:
    // Finds the vehicle's manager and switches it on; false when the vehicle has none.
    virtual bool Activate(Vehicles::VehicleComponents& vehicle) = 0;
    virtual bool ManagerActive() const = 0;
    virtual void ForgetManager() = 0;
    // A reused or kicked-out character starts his next ride with no manager of his own.
    void OnResetStates() override;
    void OnHandleKickOutOffVehicle(bool relocateCharacter, bool relocateForward) override;

private:
    bool activated = false;
};

}  // namespace App::SpecialVehicles

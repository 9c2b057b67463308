#pragma once

#include "vehicles/AbstractVehicleDriver.h"

namespace App::SpecialVehicles {

class HelicopterManager;

// Gets the character into the helicopter. Leaving is only by landing: Stop asks the helicopter to land, and
// the character steps out once the landing has switched the helicopter off.
class HelicopterDriver : public Vehicles::AbstractVehicleDriver {
public:
    HelicopterDriver() : AbstractVehicleDriver(VehicleType::Helicopter) {}

    void Update() override;
    void Stop() override;
    // The helicopter last entered can land now; false when none was entered.
    bool CanLand() const;

private:
    Engine::Ref<HelicopterManager> manager;
};

}  // namespace App::SpecialVehicles

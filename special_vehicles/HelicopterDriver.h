#pragma once

#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/HelicopterManager.h"
#include "special_vehicles/ManagedVehicleDriver.h"

namespace App::SpecialVehicles {

// Gets the character into the helicopter: seated at once at its seat, the helicopter switched on, and for the
// player the helicopter camera and screen. Leaving is only by landing: Stop asks the helicopter to land, and
// the character steps out once the landing has switched the helicopter off. Nobody can be thrown out of it.
class HelicopterDriver : public ManagedVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    HelicopterDriver()
        : ManagedVehicleDriver({VehicleType::Helicopter, &Handler::SittingInHelicopterState, nullptr, "",
                                &Handler::UseHelicopter, &Handler::SetUseHelicopter}) {}

    void Update() override;
    void Stop() override;
    // The helicopter last entered can land now; false when none was entered. The helicopter screen offers
    // the exit button exactly while this holds.
    bool CanLand() const;

protected:
    bool Activate(Vehicles::VehicleComponents& vehicle) override;
    bool ManagerActive() const override;
    void ForgetManager() override { manager = nullptr; }

private:
    Engine::Ref<HelicopterManager> manager;
};

}  // namespace App::SpecialVehicles

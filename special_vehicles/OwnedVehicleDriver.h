#pragma once

#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/ManagedVehicleDriver.h"
#include "special_vehicles/OwnedVehicleManager.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

// Seats the character at once in a vehicle whose switch is its owner (airplane, mech); Stop switches the
// vehicle off and the next frame lets the character out. It counts as running only while bound to a vehicle
// of its own kind, so that a driver left bound to another kind never passes for this mode. The character
// takes the tank's seated pose.
class OwnedVehicleDriver : public ManagedVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    // The seated pose and the use flag are the tank's; cannotBeThrownOut names the kind's refusal.
    OwnedVehicleDriver(VehicleType type, const char* cannotBeThrownOut)
        : ManagedVehicleDriver({type, &Handler::SittingInTankState, nullptr, cannotBeThrownOut, &Handler::UseTank,
                                &Handler::SetUseTank}) {}

    bool Running() const override { return running && Vehicle() && Vehicle()->type == DriverType(); }
    void Stop() override;

protected:
    // The vehicle's own kind of switch, or null.
    virtual OwnedVehicleManager* FindManager(Vehicles::VehicleComponents& vehicle) const = 0;

    bool Activate(Vehicles::VehicleComponents& vehicle) override;
    bool ManagerActive() const override { return manager && manager->IsActive(); }
    void ForgetManager() override { manager = nullptr; }
    OwnedVehicleManager* Manager() const { return manager.Get(); }

private:
    Engine::Ref<OwnedVehicleManager> manager;
};

}  // namespace App::SpecialVehicles

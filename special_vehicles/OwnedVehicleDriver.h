#pragma once

#include "gui/PanelType.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/ManagedVehicleDriver.h"
#include "special_vehicles/OwnedVehicleManager.h"
#include "vehicles/VehicleComponents.h"

namespace App::Camera {
class CameraManager;
}

namespace App::SpecialVehicles {

// Seats the character at once in a vehicle whose switch is its owner (airplane, mech): put on the seat, made
// the vehicle's driver, the vehicle switched on, and for the player the kind's camera and screen. Stop switches
// the vehicle off and the next frame puts the character at the handle (in mid-air too) and lets him out, with
// the player's camera and the game screen back. However the character is let go (leaving, a kick-out, a reset),
// the vehicle is left switched off, so that it never keeps taking the player's input without him. It counts as
// running only while bound to a vehicle of its own kind, so that a driver left bound to another kind never
// passes for this mode. The character takes the tank's seated pose.
class OwnedVehicleDriver : public ManagedVehicleDriver {
public:
    using Handler = Player::Definition::PlayerAnimatorHandler;
    // The seated pose and the use flag are the tank's; cannotBeThrownOut names the kind's refusal.
    OwnedVehicleDriver(VehicleType type, const char* cannotBeThrownOut, GUI::PanelType seatedPanel)
        : ManagedVehicleDriver({type, &Handler::SittingInTankState, nullptr, cannotBeThrownOut, &Handler::UseTank,
                                &Handler::SetUseTank}),
          seatedPanel(seatedPanel) {}

    // Also needs the touched handle to be one of a vehicle of this kind.
    bool Runnable(bool useTargetTrigger) const override;
    bool Running() const override { return running && Vehicle() && Vehicle()->type == DriverType(); }
    void Stop() override;
    void Update() override;

protected:
    // The vehicle's own kind of switch, or null.
    virtual OwnedVehicleManager* FindManager(Vehicles::VehicleComponents& vehicle) const = 0;
    // The seated player's view of the vehicle.
    virtual void SetSeatedCamera(Camera::CameraManager& cameras, Vehicles::VehicleComponents& vehicle) = 0;

    bool Activate(Vehicles::VehicleComponents& vehicle) override;
    bool ManagerActive() const override { return manager && manager->IsActive(); }
    void ForgetManager() override;
    OwnedVehicleManager* Manager() const { return manager.Get(); }

private:
    GUI::PanelType seatedPanel;
    Engine::Ref<OwnedVehicleManager> manager;
};

}  // namespace App::SpecialVehicles

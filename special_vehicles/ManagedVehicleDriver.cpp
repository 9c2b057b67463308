#include "special_vehicles/ManagedVehicleDriver.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

void ManagedVehicleDriver::Update() {
    if (!running) return;
    if (!activated) {
        // A vehicle without a manager cannot be driven; one destroyed meanwhile simply ends the ride.
        if (Vehicles::VehicleComponents* vehicle = Vehicle()) {
            if (Activate(*vehicle)) {
                activated = true;
                SetUseVehicleParameter(true);
                return;
            }
            Engine::Debug::LogError("Vehicle '{0}' has no manager to drive it.", vehicle->GameObject().Name());
        }
    } else if (ManagerActive()) {
        return;
    }
    activated = false;
    ForgetManager();
    // Releasing clears the use flag too, so the character's animation leaves the seat with him.
    SetVehicled(false, nullptr, true);
}

void ManagedVehicleDriver::OnResetStates() {
    activated = false;
    ForgetManager();
}

void ManagedVehicleDriver::OnHandleKickOutOffVehicle(bool, bool) { OnResetStates(); }

}  // namespace App::SpecialVehicles

/*
 * Switches a tank's drive, turret and mounted guns together with its Active flag. TankDriver calls
 * Activate when the driver is seated and Deactivate when it forgets the tank.
 */
#include "special_vehicles/TankManager.h"

#include "combat/guns/PlayerGunHandle.h"
#include "platform/core/GameObject.h"
#include "special_vehicles/tank/TankController.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/firetruck/TankTowerControl.h"

namespace App::SpecialVehicles {

// Both are optional: a tank may come without a turret, and one on tyres drives through its car modes.
void TankManager::OnCreate() {
    // HasTires must be set before this runs; a wheeled tank keeps a null controller and drives
    // through its modes handler.
    if (!HasTires) tankController = GetComponent<Vehicles::Tank::TankController>();
    towerControl = GetComponentInChildren<Vehicles::Firetruck::TankTowerControl>(true);
}

void TankManager::Activate() {
    Active = true;
    if (HasTires) {
        if (auto* modes = GetComponent<Vehicles::VehicleModesHandler>()) modes->SetMode(Vehicles::VehicleMode::Player);
    } else if (tankController) {
        tankController->SetEnabled(true);
    }
    if (towerControl) towerControl->SetState(Vehicles::TankTowerState::PlayerControl);
    SwitchGuns(true);
}

void TankManager::Deactivate() {
    Active = false;
    if (!HasTires && tankController) tankController->SetEnabled(false);
    if (towerControl) towerControl->SetState(Vehicles::TankTowerState::Stay);
    SwitchGuns(false);
}

// Looks the guns up afresh on each switch, so one mounted after OnCreate is included.
void TankManager::SwitchGuns(bool on) {
    for (Combat::PlayerGunHandle* gun : GetComponentsInChildren<Combat::PlayerGunHandle>(true)) gun->SetEnabled(on);
}

}  // namespace App::SpecialVehicles

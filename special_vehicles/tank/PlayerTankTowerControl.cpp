/*
 * Polls the tank's active flag each physics step and turns it into a turret state and a jet
 * command. The turret's own state serves as the memory of who held it.
 */
#include "special_vehicles/tank/PlayerTankTowerControl.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/input/InputUtils.h"
#include "special_vehicles/TankManager.h"
#include "vehicles/firetruck/Cannon.h"
#include "vehicles/firetruck/TankTowerControl.h"

namespace App::Vehicles::Tank {

void PlayerTankTowerControl::OnCreate() {
    tankManager = CustomKestruneExtensions::GetComponentSafe<SpecialVehicles::TankManager>(*this);
    towerControl = CustomKestruneExtensions::GetComponentInChildrenSafe<Firetruck::TankTowerControl>(*this, true);
    // A tank whose turret carries no jet (an acid spray or guns instead) only aims.
    cannon = GetComponentInChildren<Firetruck::Cannon>(true);
}

void PlayerTankTowerControl::FixedUpdate() {
    if (!tankManager || !towerControl) return;
    if (tankManager->Active) {
        towerControl->SetState(TankTowerState::PlayerControl);
        // Called with the button up as well, so that the jet learns of the release.
        if (cannon) cannon->Control(InputUtils::TankMinigun.IsPressed());
    } else if (towerControl->currentState == TankTowerState::PlayerControl) {
        // Only a turret still in PlayerControl is released; leaving that state keeps this branch
        // from running again.
        towerControl->SetState(TankTowerState::Stay);
        if (cannon) cannon->Clear();
    }
}

}  // namespace App::Vehicles::Tank

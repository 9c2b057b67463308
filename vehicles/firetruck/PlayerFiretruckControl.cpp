/*
 * Hands the turret and the cannon to the player on each physics step in his mode, and lets go of
 * them once when that mode ends.
 */
#include "vehicles/firetruck/PlayerFiretruckControl.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/input/InputUtils.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/firetruck/Cannon.h"
#include "vehicles/firetruck/TankTowerControl.h"

namespace App::Vehicles::Firetruck {

void PlayerFiretruckControl::OnCreate() {
    vehicleModesHandler = CustomKestruneExtensions::GetComponentSafe<VehicleModesHandler>(*this);
    towerControl = CustomKestruneExtensions::GetComponentInChildrenSafe<TankTowerControl>(*this, true);
    cannon = CustomKestruneExtensions::GetComponentInChildrenSafe<Cannon>(*this, true);
}

void PlayerFiretruckControl::FixedUpdate() {
    if (!vehicleModesHandler || !towerControl || !cannon) return;
    if (vehicleModesHandler->Mode() == VehicleMode::Player) {
        towerControl->currentState = TankTowerState::PlayerControl;
        cannon->Control(InputUtils::WaterShoot.IsPressed());
    } else if (towerControl->currentState == TankTowerState::PlayerControl) {
        // Writing Home makes this branch run just once after he leaves, and a turret the AI has
        // set to Target never enters it.
        towerControl->currentState = TankTowerState::Home;
        cannon->Clear();
    }
}

}  // namespace App::Vehicles::Firetruck

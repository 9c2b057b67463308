/*
 * Polls the five gear buttons in each fixed step and forwards them to the GarbageTruckManager on
 * the same object, provided the vehicle is in player mode. The queries hand the manager's own
 * answers to the on-screen buttons.
 */
#include "vehicles/garbage/PlayerGarbageTruckControl.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/input/InputUtils.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/garbage/GarbageTruckManager.h"

namespace App::Vehicles::Garbage {

void PlayerGarbageTruckControl::OnCreate() {
    modes = CustomKestruneExtensions::GetComponentSafe<VehicleModesHandler>(*this);
    manager = GetComponent<GarbageTruckManager>();
}

void PlayerGarbageTruckControl::FixedUpdate() {
    // Without the mode check the player's buttons would also work the gear of a truck he is not
    // driving.
    if (!manager || !modes || modes->Mode() != VehicleMode::Player) return;
    // Held, not pressed: the gear's own guards ignore repeats, and a held tipping button tips again.
    const bool dumpStart = InputUtils::DumpStart.IsPressed();
    const bool dumpEnd = InputUtils::DumpEnd.IsPressed();
    const bool pitchforkUp = InputUtils::PitchforkUp.IsPressed();
    const bool pitchforkDown = InputUtils::PitchforkDown.IsPressed();
    const bool liftContainer = InputUtils::LiftContainer.IsPressed();
    // Held buttons are forwarded in this order, so with both tipping buttons down EndDump meets
    // the state StartDump left.
    if (dumpStart) manager->StartDump();
    if (dumpEnd) manager->EndDump();
    if (pitchforkUp) manager->LiftUp();
    if (pitchforkDown) manager->LiftDown();
    if (liftContainer) manager->Collect();
}

// These queries do not look at the driving mode; without a manager they answer false.
bool PlayerGarbageTruckControl::CanLift() const { return manager && manager->CanLift(); }
bool PlayerGarbageTruckControl::CanPitchforkUp() const { return manager && manager->CanPitchforkUp(); }
bool PlayerGarbageTruckControl::CanPitchforkDown() const { return manager && manager->CanPitchforkDown(); }
bool PlayerGarbageTruckControl::CanDumpStart() const { return manager && manager->CanDumpStart(); }
bool PlayerGarbageTruckControl::CanDumpEnd() const { return manager && manager->CanDumpEnd(); }

}  // namespace App::Vehicles::Garbage

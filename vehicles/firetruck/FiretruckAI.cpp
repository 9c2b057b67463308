/*
 * Runs a small decision loop each physics step: check that the AI may act, look for a fire at
 * intervals, and fight the one it holds. targetFire carries the choice from SearchFire to
 * FightFire, while targettingActivated remembers that the driving mode was switched and has to be
 * switched back. The turret and the cannon are shared with the player's control, so LeaveToDriver
 * gives up only what the AI had taken.
 */
#include "vehicles/firetruck/FiretruckAI.h"

#include <glm/glm.hpp>

#include "ai/monitors/FiresMonitor.h"
#include "foundation/fire/FireManager.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/SireneController.h"
#include "vehicles/firetruck/Cannon.h"
#include "vehicles/firetruck/TankTowerControl.h"
#include "vehicles/traffic/ai/AIVehicleModesHandler.h"
#include "vehicles/traffic/ai/SkidBrake.h"
#include "vehicles/traffic/ai/TargettingVehicleController.h"

namespace App::Vehicles::Firetruck {

using Extensions = CustomKestruneExtensions;

void FiretruckAI::OnCreate() {
    vehicleModesHandler = Extensions::GetComponentSafe<VehicleModesHandler>(*this);
    aiVehicleModesHandler = Extensions::GetComponentInChildrenSafe<AIVehicleModesHandler>(*this, true);
    targettingVehicleController = Extensions::GetComponentInChildrenSafe<TargettingVehicleController>(*this, true);
    skidBrake = Extensions::GetComponentInChildrenSafe<SkidBrake>(*this, true);
    towerControl = Extensions::GetComponentInChildrenSafe<TankTowerControl>(*this, true);
    cannon = Extensions::GetComponentInChildrenSafe<Cannon>(*this, true);
    firesMonitor = ServiceLocator::Get<AI::FiresMonitor>();
    checkFiresTimer.Run(CheckFiresInterval);
}

void FiretruckAI::FixedUpdate() {
    if (paralyzeTimer.InProgress()) return;
    // The siren and the skid brake are optional and tested where they are used; if one of these
    // five is absent, the truck does nothing.
    if (!vehicleModesHandler || !aiVehicleModesHandler || !targettingVehicleController || !towerControl || !cannon)
        return;
    if (vehicleModesHandler->Mode() != VehicleMode::AI) {
        LeaveToDriver();
        return;
    }
    if (checkFiresTimer.Done()) {
        checkFiresTimer.Run(CheckFiresInterval);
        // A target still burning is kept even if a nearer fire has broken out. One that has gone
        // out stays the target until this check, up to 2 s later.
        if (!targetFire || !targetFire->IsInFire()) SearchFire();
    }
    if (!targetFire) {
        cannon->Clear();
        return;
    }
    FightFire(*targetFire);
}

// Whoever drives now has the turret; a running siren is switched off.
void FiretruckAI::LeaveToDriver() {
    // This runs every step outside AI mode, so the test matters: it acts once, on the AI's own
    // Target state, and leaves alone a turret and jet the player has taken over.
    if (towerControl->currentState == TankTowerState::Target) {
        towerControl->currentState = TankTowerState::Home;
        cannon->Clear();
    }
    if (sirene && sirene->Running()) sirene->Stop();
}

void FiretruckAI::SearchFire() {
    targetFire = firesMonitor ? firesMonitor->FindFireWithinDistance(Transform().Position(), SearchDistance) : nullptr;
    // The monitor's list is only rebuilt every few seconds: a fire put out since then is no work.
    if (targetFire && !targetFire->IsInFire()) targetFire = nullptr;
    if (targetFire) {
        targettingActivated = true;
        targettingVehicleController->SetTarget(&targetFire->Transform());
        aiVehicleModesHandler->SetMode(AIVehicleMode::Target);
        if (sirene) sirene->Run();
    } else if (targettingActivated) {
        // Lowering the flag makes this a single switch back: later searches that find nothing do
        // not set the mode again.
        targettingActivated = false;
        targettingVehicleController->ClearTarget();
        aiVehicleModesHandler->SetMode(AIVehicleMode::Common);
        if (sirene) sirene->Stop();
    }
}

void FiretruckAI::FightFire(FireManager& fire) {
    // With a fire 40 m away the turret already tracks it while the jet is kept off; below 15 m the
    // brake and the jet come on.
    const bool inReach = glm::distance(fire.Transform().Position(), Transform().Position()) < SprayDistance;
    if (inReach && skidBrake) skidBrake->ForceBrake(BrakeDuration);
    cannon->Control(inReach);
    towerControl->targetTransform = &fire.Transform();
    towerControl->currentState = TankTowerState::Target;
}

}  // namespace App::Vehicles::Firetruck

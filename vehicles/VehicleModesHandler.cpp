/*
 * Turns one stored mode into on/off states for the player control, the AI handler and the engine
 * audio. OnCreate sends the authored mode through the same SetMode that later callers use, and
 * SetMode does the lookups first, so it also works when called before OnCreate.
 */
#include "vehicles/VehicleModesHandler.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "vehicles/VehicleInterfaces.h"
#include "vehicles/car/CarAudio.h"
#include "vehicles/traffic/ai/AIVehicleModesHandler.h"

namespace App::Vehicles {

void VehicleModesHandler::OnCreate() { SetMode(mode); }

void VehicleModesHandler::Initialize() {
    if (initialized) return;
    // Set before the lookups, so a part that was not found is not searched for again on the next
    // mode change.
    initialized = true;
    playerControl = CustomKestruneExtensions::GetComponentSafe<IPlayerVehicleController>(*this);
    carAudio = CustomKestruneExtensions::GetComponentSafe<CarAudio>(*this);
    aiModesHandler = GetComponentInChildren<AIVehicleModesHandler>(true);
}

void VehicleModesHandler::SetMode(VehicleMode value) {
    Initialize();
    mode = value;
    bool playerInput = false;
    bool engineSound = false;
    switch (value) {
        case VehicleMode::Player: playerInput = engineSound = true; break;
        case VehicleMode::AI: engineSound = true; break;
        case VehicleMode::Empty: break;
        // The new mode is already stored here, while the parts keep the states of the mode before.
        default: return;
    }
    if (playerControl) playerControl->SetControlEnabled(playerInput);
    if (aiModesHandler) aiModesHandler->SetEnabled(value == VehicleMode::AI);
    if (carAudio) carAudio->SetEnabled(engineSound);
}

}  // namespace App::Vehicles

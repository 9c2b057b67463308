/*
 * Fits the shared emergency loop to an ambulance through overrides: which bodies count, what
 * giving up means, and which crew module receives the body. The base class calls them from its
 * search and when it sends the driver out.
 */
#include "vehicles/emergency/AmbulanceAI.h"

#include "ai/modules/crews/RescuerAIModule.h"
#include "ai/monitors/DeathEnemiesMonitor.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "vehicles/traffic/ai/AIVehicleModesHandler.h"
#include "vehicles/traffic/ai/TargettingVehicleController.h"

namespace App::Vehicles {

void AmbulanceAI::OnCreate() {
    EmergencyVehicleAI::OnCreate();
    if (!sirene) Engine::Debug::LogError("Ambulance '{0}' has no siren.", GameObject().Name());
}

AI::DeathTarget AmbulanceAI::FindBody(const AI::DeathEnemiesMonitor& monitor, const glm::vec3& origin) const {
    return monitor.FindHealthTarget(origin, BodySearchRadius);
}

// Unlike the police car, the ambulance forgets it ever had a body and lets go of its target.
void AmbulanceAI::LoseTrack() {
    // Cleared so that further empty searches do not give up again; the base version leaves it set.
    targettingActivated = false;
    if (Targetting()) Targetting()->ClearTarget();
    if (AIModes()) AIModes()->SetMode(AIVehicleMode::Common);
    // Unconditional, as no chase can hold an ambulance.
    StopAttending();
}

AI::CrewAIModule* AmbulanceAI::CrewModule(Engine::GameObject& driver) const {
    return CustomKestruneExtensions::GetComponentInChildrenSafe<AI::RescuerAIModule>(driver, true);
}

}  // namespace App::Vehicles

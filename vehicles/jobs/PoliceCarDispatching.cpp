/*
 * Ties a random objective to a mission through one key and one timer. While the player drives,
 * Update starts the offer wait whenever the car's key is not the current mission, and OfferJob
 * then activates an objective and starts its mission. Either side can end the job: a finished
 * objective finishes the mission, and the mission's end deactivates the objective.
 */
#include "vehicles/jobs/PoliceCarDispatching.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/missions/MissionManager.h"
#include "gui/objectives/CrimeObjectives.h"
#include "gui/objectives/GameplayObjective.h"
#include "platform/core/GameObject.h"
#include "vehicles/VehicleModesHandler.h"

namespace App::Vehicles {

void PoliceCarDispatching::OnCreate() {
    vehicleModesHandler = CustomKestruneExtensions::GetComponentSafe<VehicleModesHandler>(*this);
}

// The job's services when the player first drives: a car in a scene without jobs never asks for them.
void PoliceCarDispatching::FindServices() {
    if (servicesFound) return;
    // Set before the lookups, so a service missing now is not asked for again and this car offers
    // no jobs.
    servicesFound = true;
    missionManager = ServiceLocator::Get<GUI::MissionManager>();
    crimeObjectives = ServiceLocator::Get<GUI::CrimeObjectives>();
}

void PoliceCarDispatching::Update() {
    if (!vehicleModesHandler) return;
    if (vehicleModesHandler->Mode() != VehicleMode::Player) {
        objectiveTimer.Stop();
        return;
    }
    FindServices();
    if (!missionManager || !crimeObjectives) return;
    // Handled before the key check below, so a fresh offer is already current and no second wait
    // starts.
    if (objectiveTimer.Done()) {
        objectiveTimer.Stop();
        OfferJob();
    }
    if (!missionManager->CompareMission(missionKey) && !objectiveTimer.Running()) objectiveTimer.Run(OfferDelay);
}

void PoliceCarDispatching::OfferJob() {
    GUI::CrimeObjectives& objectives = *crimeObjectives;
    // The callbacks go through a handle: the car may be gone when the objective or the mission ends.
    const Engine::Ref<PoliceCarDispatching> self(this);
    objectives.ActivateRandomObjective([self](bool success) {
        if (self) self->OnObjectiveFinished(success);
    });
    // With no objective the mission still starts and runs against the time limit, but with an
    // empty text and no map mark.
    const GUI::GameplayObjective* objective = objectives.CurrentObjective();
    missionKey = missionManager->StartMission(objective ? objective->ShortDecription() : std::string(), [self] {
        if (self) self->OnMissionEnd();
    });
    if (objective) missionManager->SetMapTarget(missionKey, objective->Position(), GUI::TargetCursorType::Police);
    missionManager->SetRemainTime(missionKey, TIME_LIMIT);
}

void PoliceCarDispatching::OnObjectiveFinished(bool success) {
    if (!missionManager) return;
    // The reward goes in before FinishMission, while the key still names a running mission.
    if (success && crimeObjectives) missionManager->SetRewards(missionKey, crimeObjectives->GetRaward());
    missionManager->FinishMission(missionKey, success);
}

void PoliceCarDispatching::OnMissionEnd() {
    if (crimeObjectives) crimeObjectives->DeactivateObjective();
}

}  // namespace App::Vehicles

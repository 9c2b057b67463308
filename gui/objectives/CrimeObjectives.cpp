/*
 * Runs the child objectives one at a time in random order, drawing from a pool that is refilled
 * once it is empty. The objective reports each change of state to OnObjectiveChanged, which passes
 * an end on to the job's callback and then cleans up. The objectives share one ObjectiveData,
 * emptied before and after a run.
 */
#include "gui/objectives/CrimeObjectives.h"

#include <utility>

#include "gui/objectives/GameplayObjective.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace App::GUI {

void CrimeObjectives::OnCreate() {
    for (GameplayObjective* objective : GetComponentsInChildren<GameplayObjective>(true)) {
        allObjectives.emplace_back(objective);
        objective->Deactivate();
    }
}

void CrimeObjectives::ActivateRandomObjective(std::function<void(bool)> objectiveFinishedCallback) {
    onObjectiveFinished = std::move(objectiveFinishedCallback);
    data.CleanNPC();
    data.CleanVehicle(true);
    if (availableObjectives.empty()) availableObjectives = allObjectives;
    std::erase(availableObjectives, nullptr);
    if (availableObjectives.empty()) {
        Engine::Debug::LogError("The police objectives '{0}' have no objective to run.", GameObject().Name());
        return;
    }
    const auto picked =
        availableObjectives.begin() + Engine::Random::Range(0, static_cast<int>(availableObjectives.size()));
    GameplayObjective* objective = picked->Get();
    // Taken out as it starts: with three objectives, three calls run each once and the fourth
    // refills the pool.
    availableObjectives.erase(picked);
    // Set before Activate, which reports the change to Active from inside the call.
    currentObjective = objective;
    objective->Initialize();
    objective->Activate(data, [this] { OnObjectiveChanged(); });
}

void CrimeObjectives::DeactivateObjective() {
    // The job's callback stays silent here: CleanUp clears currentObjective first, so the report
    // of the change to Inactive finds no objective.
    if (currentObjective && currentObjective->IsActive()) CleanUp();
}

void CrimeObjectives::OnObjectiveChanged() {
    const GameplayObjective* objective = currentObjective.Get();
    if (!objective) return;
    const GameplayObjective::State state = objective->CurrentState();
    if (state != GameplayObjective::State::Finished && state != GameplayObjective::State::Failed) return;
    // Called while the objective is still current; DeactivateObjective does nothing from inside
    // it, as the state is no longer Active.
    if (onObjectiveFinished) onObjectiveFinished(state == GameplayObjective::State::Finished);
    CleanUp();
}

// Once per objective: a second clean-up finds none.
void CrimeObjectives::CleanUp() {
    GameplayObjective* objective = std::exchange(currentObjective, nullptr).Get();
    if (!objective) return;
    objective->Deactivate();
    data.CleanNPC();
    data.CleanVehicle(false);
}

}  // namespace App::GUI

#pragma once

#include <functional>
#include <vector>

#include "gui/objectives/ObjectiveData.h"
#include "platform/core/Component.h"

namespace App::GUI {

class GameplayObjective;

// The police job's objectives, its children: one at a time is picked at random among those not run since the
// last round, run, and its end reported to the job. A scene service.
class CrimeObjectives : public Engine::Behaviour {
public:
    int rewardEliminate = 1000;
    int rewardDestroyVehicle = 1000;

    // Takes the child objectives, inactive ones included, and switches them off.
    void OnCreate() override;

    // Starts a random objective not run in this round; the callback hears true when it is finished, false
    // when it failed. Nothing, logged, without objectives.
    void ActivateRandomObjective(std::function<void(bool)> objectiveFinishedCallback);
    // Stops the current objective while it is still running.
    void DeactivateObjective();
    // The pay for the current objective: for eliminating a target or, for any other or none, for destroying
    // a vehicle. The people objectives come with the quests, so every one pays the latter so far.
    int GetRaward() const { return rewardDestroyVehicle; }

    GameplayObjective* CurrentObjective() const { return currentObjective.Get(); }

private:
    void OnObjectiveChanged();
    void CleanUp();

    Engine::Ref<GameplayObjective> currentObjective;
    std::vector<Engine::Ref<GameplayObjective>> allObjectives;
    std::vector<Engine::Ref<GameplayObjective>> availableObjectives;
    ObjectiveData data;
    std::function<void(bool)> onObjectiveFinished;
};

}  // namespace App::GUI

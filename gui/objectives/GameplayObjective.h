#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App::GUI {

class ObjectiveData;

// One step of a quest or of the police job, on its own object, switched on only while the step runs. Its
// owner initialises and activates it; the kind decides when it is finished or failed, and the owner hears
// each change of state. So far the parts the police job uses: the state, the time limit, the short text and
// the place; the marker and the map come with the quests.
class GameplayObjective : public Engine::Behaviour {
public:
    enum class State { Inactive = 0, Active = 1, Finished = 2, Failed = 3 };

    // 0 or less: no limit.
    float timeLimit = 0.0f;
    // The HUD's line; 0 gives an empty text.
    int shortDescriptionID = 0;

    // Safe to repeat: back to Inactive (object off) with the texts read again.
    void Initialize();
    void Activate(ObjectiveData& data, std::function<void()> objectiveChanged);
    void Deactivate();

    State CurrentState() const { return currentState; }
    bool IsActive() const { return currentState == State::Active; }
    const std::string& ShortDecription() const { return shortDescription; }
    glm::vec3 Position() const;

    void Update() override;

protected:
    virtual void OnInitialized() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnStateChanged() {}
    virtual void OnUpdate(float deltaTime) {}
    virtual void OnTimeIsUp() { Fail(); }

    void Finish() { SetState(State::Finished); }
    void Fail() { SetState(State::Failed); }
    ObjectiveData* Data() const { return data; }

private:
    void SetState(State state);

    std::string shortDescription;
    // The owner's, given by Activate; it outlives the objective's run.
    ObjectiveData* data = nullptr;
    State currentState = State::Inactive;
    std::function<void()> stateChanged;
    DurationTimer timer{false};
};

}  // namespace App::GUI

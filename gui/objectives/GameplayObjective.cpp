#include "gui/objectives/GameplayObjective.h"

#include <utility>

#include "foundation/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace App::GUI {

void GameplayObjective::Initialize() {
    SetState(State::Inactive);
    shortDescription = LocalizationManager::Instance().GetText(shortDescriptionID);
    OnInitialized();
    GameObject().SetActive(false);
}

void GameplayObjective::Activate(ObjectiveData& owned, std::function<void()> objectiveChanged) {
    stateChanged = std::move(objectiveChanged);
    data = &owned;
    SetState(State::Active);
    OnActivated();
}

void GameplayObjective::Deactivate() {
    SetState(State::Inactive);
    OnDeactivated();
}

glm::vec3 GameplayObjective::Position() const { return Transform().Position(); }

void GameplayObjective::Update() {
    if (!IsActive()) return;
    OnUpdate(Engine::Time::DeltaTime());
    if (timeLimit > 0.0f && timer.Done()) {
        timer.Stop();
        OnTimeIsUp();
    }
}

// Activating an active objective restarts its time; the owner hears only real changes, before the kind's
// hook, and may change the state again while it listens.
void GameplayObjective::SetState(State state) {
    const bool active = state == State::Active;
    GameObject().SetActive(active);
    if (active && timeLimit > 0.0f)
        timer.Run(timeLimit);
    else
        timer.Stop();
    if (state == currentState) return;
    currentState = state;
    if (stateChanged) {
        // A copy: the owner may drop it from inside the notice.
        const std::function<void()> notice = stateChanged;
        notice();
    }
    OnStateChanged();
    if (state == State::Inactive) stateChanged = nullptr;
}

}  // namespace App::GUI

/*
 * Changes the time scale and the shown panel together, and undoes both. It keeps no record of its
 * own: the way back is the previous panel that PanelsManager noted during the last switch.
 */
#include "gui/Pauser.h"

#include "foundation/services/ServiceLocator.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace App {

void Pauser::OnCreate() { panelsManager = ServiceLocator::Get<GUI::PanelsManager>(); }

void Pauser::Pause() {
    if (endGame) return;
    PauseWithDialog(GUI::PanelType::Pause);
}

GUI::AbstractPanel* Pauser::PauseWithDialog(GUI::PanelType panelType) {
    Engine::Time::SetTimeScale(PAUSE_TIME_SCALE);
    GUI::AbstractPanel* shown = panelsManager ? panelsManager->ShowPanel(panelType) : nullptr;
    if (Engine::GameObject* shared = sharedPanel.Get()) shared->SetActive(false);
    return shown;
}

void Pauser::Resume() {
    // Full speed is set before the panel returns, because a returning panel may set its own scale:
    // the big map slows time again when it is enabled, and that has to come last.
    Engine::Time::SetTimeScale(1.0f);
    if (GUI::PanelsManager* panels = panelsManager.Get())
        if (const GUI::AbstractPanel* previous = panels->PreviousPanel())
            panels->ShowPanel(previous->GetPanelType());
    if (Engine::GameObject* shared = sharedPanel.Get()) shared->SetActive(true);
}

bool Pauser::IsGamePaused() { return Engine::Time::TimeScale() == PAUSE_TIME_SCALE; }

}  // namespace App

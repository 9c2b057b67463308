/*
 * Leads a click, Escape, a move to the background and a loss of focus to one Pause, which passes
 * the request to the Pauser found on creation. Of these only Escape is held back by activePanels.
 */
#include "gui/PauseButton.h"

#include <algorithm>

#include "foundation/services/ServiceLocator.h"
#include "gui/Pauser.h"
#include "platform/core/GameObject.h"

namespace App::GUI {

PauseButton::PauseButton() { Methods().Add("Pause", &PauseButton::Pause); }

void PauseButton::OnCreate() { pauser = ServiceLocator::Get<Pauser>(); }

void PauseButton::Update() {
    if (!EscapePressed()) return;
    // A panel under a switched-off parent does not count as shown, and with an empty list each
    // Escape pauses.
    const bool panelShown = std::any_of(activePanels.begin(), activePanels.end(),
                                        [](const Engine::Ref<Engine::GameObject>& panel) {
                                            return panel && panel->ActiveInHierarchy();
                                        });
    if (!panelShown) Pause();
}

void PauseButton::OnApplicationPause(bool paused) {
    if (paused) Pause();
}

void PauseButton::OnApplicationFocus(bool focused) {
    if (!focused) Pause();
}

void PauseButton::Pause() {
    if (Pauser* p = pauser.Get()) p->Pause();
}

}  // namespace App::GUI

/*
 * The constructor registers Quit by name, so a click handler given as text can find it; Update
 * polls Escape separately and only switches panels, without quitting.
 */
#include "gui/ExitGameButton.h"

#include "foundation/services/ServiceLocator.h"
#include "gui/PanelsManager.h"
#include "platform/system/SystemInfo.h"

namespace App::GUI {

ExitGameButton::ExitGameButton() { Methods().Add("Quit", &ExitGameButton::Quit); }

void ExitGameButton::OnCreate() { panelsManager = ServiceLocator::Get<PanelsManager>(); }

void ExitGameButton::Update() {
    if (!EscapePressed()) return;
    if (PanelsManager* panels = panelsManager.Get()) panels->ShowPanel(PanelType::MainMenu);
}

void ExitGameButton::Quit() { Engine::SystemInfo::Quit(); }

}  // namespace App::GUI

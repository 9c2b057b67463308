/*
 * Polls for Escape and shows the exit panel; a destroyed banner counts as empty and no longer
 * blocks it.
 */
#include "gui/ExitGame.h"

#include "foundation/services/ServiceLocator.h"
#include "gui/PanelsManager.h"

namespace App::GUI {

void ExitGame::OnCreate() { panelsManager = ServiceLocator::Get<PanelsManager>(); }

void ExitGame::Update() {
    if (!EscapePressed() || banner) return;
    if (PanelsManager* panels = panelsManager.Get()) panels->ShowPanel(PanelType::ExitGame);
}

}  // namespace App::GUI

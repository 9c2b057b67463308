/*
 * Asks the panels manager found at creation to show panelType, either from the click bound by name
 * or from Escape while backButt is set; without a manager neither does anything.
 */
#include "gui/ShowPanelButton.h"

#include "foundation/services/ServiceLocator.h"
#include "gui/PanelsManager.h"

namespace App::GUI {

ShowPanelButton::ShowPanelButton() { Methods().Add("ShowPanel", &ShowPanelButton::ShowPanel); }

void ShowPanelButton::OnCreate() { panelsManager = ServiceLocator::Get<PanelsManager>(); }

void ShowPanelButton::Update() {
    if (backButt && EscapePressed()) ShowPanel();
}

void ShowPanelButton::ShowPanel() {
    if (PanelsManager* panels = panelsManager.Get()) panels->ShowPanel(panelType);
}

}  // namespace App::GUI

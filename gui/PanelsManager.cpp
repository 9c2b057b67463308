#include "gui/PanelsManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace App::GUI {

void PanelsManager::OnCreate() {
    panels.clear();
    for (AbstractPanel* panel : GetComponentsInChildren<AbstractPanel>(true)) panels.emplace_back(panel);
}

AbstractPanel* PanelsManager::ShowPanel(PanelType panelType) {
    previousPanel = activePanel;
    AbstractPanel* shown = nullptr;
    for (const Engine::Ref<AbstractPanel>& ref : panels) {
        AbstractPanel* panel = ref.Get();
        if (!panel) continue;
        if (panel->GetPanelType() != panelType)
            panel->GameObject().SetActive(false);
        else if (!shown)
            shown = panel;
    }
    // Shown after the others are hidden, so a panel that sets the game's state when it opens and closes
    // (the map's time scale) leaves the state of the panel that is now shown.
    if (shown) shown->GameObject().SetActive(true);
    activePanel = shown;
    return shown;
}

bool PanelsManager::CompareActivePanel(PanelType panelType) const {
    const AbstractPanel* active = activePanel.Get();
    return active && active->GetPanelType() == panelType;
}

bool PanelsManager::HasPanel(PanelType panelType) const {
    return std::any_of(panels.begin(), panels.end(), [&](const Engine::Ref<AbstractPanel>& panel) {
        return panel.Get() && panel.Get()->GetPanelType() == panelType;
    });
}

}  // namespace App::GUI

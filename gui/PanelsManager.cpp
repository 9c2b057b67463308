/*
 * Keeps a flat list of the panels under the roots and moves between them by type. A request first
 * notes the panel being left, then hides the panels of other types, shows the first match and has
 * the shared HUD trimmed to it. The list is built once on creation, so panels added to the
 * hierarchy later are not found.
 */
#include "gui/PanelsManager.h"

#include <algorithm>

#include "foundation/services/ServiceLocator.h"
#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"

namespace App::GUI {

namespace {

void SetActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
    for (const Engine::Ref<Engine::GameObject>& object : objects)
        if (object) object->SetActive(active);
}

}  // namespace

void PanelsManager::OnCreate() {
    sharedGui = ServiceLocator::Get<SharedGui>();
    panels.clear();
    // The order of this walk decides which panel wins when two have the same type: the one met
    // first.
    for (const Engine::Ref<Engine::GameObject>& root : roots)
        if (root)
            for (AbstractPanel* panel : root->GetComponentsInChildren<AbstractPanel>(true)) panels.emplace_back(panel);
    if (loadingPanel) loadingPanel->SetActive(true);
}

void PanelsManager::Start() { ShowPanel(defaultPanelType); }

AbstractPanel* PanelsManager::ShowPanel(PanelType type) {
    if (CompareActivePanel(type)) {
        if (SharedGui* shared = sharedGui.Get()) shared->Fix(activePanel.Get());
        return activePanel.Get();
    }
    // Noted before the switch, since going back reads it. From Game to Map it becomes the Game
    // panel; after a request that found no panel, the next one notes null.
    previousPanel = activePanel;
    activePanel = nullptr;
    for (const Engine::Ref<AbstractPanel>& ref : panels) {
        AbstractPanel* panel = ref.Get();
        if (!panel || panel->GetPanelType() == type) continue;
        panel->GameObject().SetActive(false);
        SetActive(panel->extraPanels, false);
    }
    for (const Engine::Ref<AbstractPanel>& ref : panels) {
        AbstractPanel* panel = ref.Get();
        if (!panel || panel->GetPanelType() != type) continue;
        activePanel = panel;
        panel->GameObject().SetActive(true);
        SetActive(panel->extraPanels, true);
        break;
    }
    // Comes after the panel is switched on: Fix only hides items, so it can take away leftovers of
    // the last panel but never adds what the new one needs.
    if (SharedGui* shared = sharedGui.Get()) shared->Fix(activePanel.Get());
    return activePanel.Get();
}

bool PanelsManager::CompareActivePanel(PanelType type) const {
    const AbstractPanel* active = activePanel.Get();
    return active && active->GetPanelType() == type;
}

bool PanelsManager::HasPanel(PanelType type) const {
    return std::any_of(panels.begin(), panels.end(), [&](const Engine::Ref<AbstractPanel>& panel) {
        return panel && panel->GetPanelType() == type;
    });
}

std::vector<AbstractPanel*> PanelsManager::Panels() const {
    std::vector<AbstractPanel*> live;
    // A panel destroyed since creation leaves an empty reference in the list, which is skipped
    // here.
    for (const Engine::Ref<AbstractPanel>& panel : panels)
        if (panel) live.push_back(panel.Get());
    return live;
}

}  // namespace App::GUI

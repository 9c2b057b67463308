#pragma once

#include <vector>

#include "gui/AbstractPanel.h"
#include "gui/PanelType.h"
#include "platform/core/Component.h"

namespace App::GUI {

class SharedGui;

// The screen switcher, one per scene and a scene service: every screen change is a request for a panel
// type, after which exactly the first panel of that type is active (or none, when the scene has no such
// panel) and the shared HUD is trimmed to what that panel keeps.
class PanelsManager : public Engine::Behaviour {
public:
    // Panels are searched on and below these, inactive ones included, when the switcher is created.
    std::vector<Engine::Ref<Engine::GameObject>> roots;
    // A loading cover, switched on when the switcher is created and never switched off by it.
    Engine::Ref<Engine::GameObject> loadingPanel;
    // Shown on the first frame.
    PanelType defaultPanelType = PanelType::Game;

    void OnCreate() override;
    void Start() override;

    // Records the active panel as the previous one, hides every panel of another type with its extra panels,
    // then shows the first panel of the type with its extra panels and trims the shared HUD to it. Asking for
    // the type already shown only trims again: callers that ask every frame (a driver leaving a car) keep the
    // previous panel that going back returns to. Hiding comes first, so an extra panel shared by the hidden and
    // the shown panel ends up on, and a panel that changes the game's state on closing (the map's time
    // scale) does not undo the state the shown one sets. Other panels of the type are left as they are.
    // Returns the shown panel, or none (no panel active, all shared items hidden) when no panel has the type.
    AbstractPanel* ShowPanel(PanelType type);

    // None from creation to the first frame, and after a request for a type without a panel.
    AbstractPanel* ActivePanel() const { return activePanel.Get(); }
    void SetActivePanel(AbstractPanel* panel) { activePanel = panel; }
    // The panel that was active when the last ShowPanel began.
    AbstractPanel* PreviousPanel() const { return previousPanel.Get(); }
    void SetPreviousPanel(AbstractPanel* panel) { previousPanel = panel; }
    // A panel is active and it has the type.
    bool CompareActivePanel(PanelType type) const;
    bool HasPanel(PanelType type) const;

    // In the order of the roots and, under each, of the hierarchy.
    std::vector<AbstractPanel*> Panels() const;

private:
    Engine::Ref<SharedGui> sharedGui;
    std::vector<Engine::Ref<AbstractPanel>> panels;
    Engine::Ref<AbstractPanel> activePanel;
    Engine::Ref<AbstractPanel> previousPanel;
};

}  // namespace App::GUI

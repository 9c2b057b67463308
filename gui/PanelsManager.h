#pragma once

#include <vector>

#include "gui/AbstractPanel.h"
#include "gui/PanelType.h"
#include "platform/core/Component.h"

namespace App::GUI {

// The screen switcher, a scene service: exactly the panels of the shown type are left alone, every other
// panel is hidden. Its panels are the ones under its object, active or not, collected in hierarchy order when
// it is created.
class PanelsManager : public Engine::Behaviour {
public:
    void OnCreate() override;

    // Remembers the active panel as the previous one, hides every panel of another type, shows the first
    // panel of the type and makes it the active one. Without a panel of the type nothing is shown, the active
    // panel becomes none and none is returned.
    AbstractPanel* ShowPanel(PanelType panelType);

    // The shown panel; none before the first ShowPanel or after one for a type without panels.
    AbstractPanel* ActivePanel() const { return activePanel.Get(); }
    // The panel that was active before the last ShowPanel; none when there was none.
    AbstractPanel* PreviousPanel() const { return previousPanel.Get(); }
    // A panel is active and it stands for the type.
    bool CompareActivePanel(PanelType panelType) const;
    bool HasPanel(PanelType panelType) const;

private:
    std::vector<Engine::Ref<AbstractPanel>> panels;
    Engine::Ref<AbstractPanel> activePanel;
    Engine::Ref<AbstractPanel> previousPanel;
};

}  // namespace App::GUI

#pragma once

#include "gui/EscapeButton.h"
#include "gui/PanelType.h"

namespace App::GUI {

class PanelsManager;

// Switches to one screen on a click; a back button does the same on Escape.
class ShowPanelButton : public EscapeButton {
public:
    PanelType panelType = PanelType::Unknown;

    ShowPanelButton();
    void OnCreate() override;
    void Update() override;

    // Escape acts as this button.
    bool BackButt() const { return backButt; }
    void SetBackButt(bool value) { backButt = value; }

    // The click handler, "ShowPanel" by name.
    void ShowPanel();

private:
    Engine::Ref<PanelsManager> panelsManager;
    bool backButt = false;
};

}  // namespace App::GUI

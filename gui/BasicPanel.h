#pragma once

#include <vector>

#include "gui/AbstractPanel.h"

namespace App::GUI {

// A screen configured in the scene, for every screen that has no class of its own.
class BasicPanel : public AbstractPanel {
public:
    PanelType panelType = PanelType::Unknown;
    // The shared HUD items it keeps, and switches on when shown.
    std::vector<SharedGuiType> visibleSharedGuiTypes;

    PanelType GetPanelType() const override { return panelType; }
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace App::GUI

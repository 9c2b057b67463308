#pragma once

#include "gui/AbstractPanel.h"

namespace App::GUI {

// The screen of play, shown whenever no menu or dialog is open.
class GamePanel : public AbstractPanel {
public:
    PanelType GetPanelType() const override { return PanelType::Game; }
};

}  // namespace App::GUI

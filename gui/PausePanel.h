#pragma once

#include "gui/AbstractPanel.h"

namespace App::GUI {

// The screen shown while the game is paused from the pause key or Escape.
class PausePanel : public AbstractPanel {
public:
    PanelType GetPanelType() const override { return PanelType::Pause; }
};

}  // namespace App::GUI

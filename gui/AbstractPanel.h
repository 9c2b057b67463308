#pragma once

#include "gui/PanelType.h"
#include "platform/core/Component.h"

namespace App::GUI {

// One screen of the game, on the root of the screen's objects: the screen switcher shows it by activating
// that object and hides it by deactivating it.
class AbstractPanel : public Engine::Behaviour {
public:
    virtual PanelType GetPanelType() const = 0;
};

}  // namespace App::GUI

#pragma once

#include <vector>

#include "gui/PanelType.h"
#include "gui/SharedGuiType.h"
#include "platform/core/Component.h"

namespace App::GUI {

class SharedGui;

// One screen of the game, on the root of the screen's objects: the screen switcher shows it by activating
// that object and hides it by deactivating it.
class AbstractPanel : public Engine::Behaviour {
public:
    // Switched on and off together with the panel.
    std::vector<Engine::Ref<Engine::GameObject>> extraPanels;
    // The shared HUD items this panel keeps visible; a panel class fills it in its creation step.
    std::vector<SharedGuiType> sharedGuiTypes;

    virtual PanelType GetPanelType() const = 0;
    // Looks up the scene's shared GUI. Every panel class calls this first from its own creation step.
    void OnCreate() override;

    bool KeepsSharedGui(SharedGuiType type) const;

protected:
    Engine::Ref<SharedGui> sharedGui;
};

}  // namespace App::GUI

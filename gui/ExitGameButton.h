#pragma once

#include "gui/EscapeButton.h"

namespace App::GUI {

class PanelsManager;

// The exit dialog's confirm button: a click ends the application, Escape goes back to the main menu.
class ExitGameButton : public EscapeButton {
public:
    ExitGameButton();
    void OnCreate() override;
    void Update() override;

    // The click handler, "Quit" by name.
    void Quit();

private:
    Engine::Ref<PanelsManager> panelsManager;
};

}  // namespace App::GUI

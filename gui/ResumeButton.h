#pragma once

#include "gui/EscapeButton.h"

namespace App {
class Pauser;
}

namespace App::GUI {

// Ends the pause, on a click or on Escape.
class ResumeButton : public EscapeButton {
public:
    ResumeButton();
    void OnCreate() override;
    void Update() override;

    // The click handler, "Resume" by name. In keyboard mode the cursor goes back to the game first.
    void Resume();

private:
    Engine::Ref<Pauser> pauser;
};

}  // namespace App::GUI

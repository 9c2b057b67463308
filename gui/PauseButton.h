#pragma once

#include <vector>

#include "gui/EscapeButton.h"

namespace App {
class Pauser;
}

namespace App::GUI {

// The on-screen pause button. Escape (the back key of phones) pauses too, except while one of its
// activePanels is shown, and so does sending the application to the background or leaving its window.
class PauseButton : public EscapeButton {
public:
    std::vector<Engine::Ref<Engine::GameObject>> activePanels;

    PauseButton();
    void OnCreate() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // The click handler, "Pause" by name.
    void Pause();

private:
    Engine::Ref<Pauser> pauser;
};

}  // namespace App::GUI

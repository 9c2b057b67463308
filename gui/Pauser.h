#pragma once

#include "gui/AbstractPanel.h"
#include "gui/PanelType.h"
#include "platform/core/Component.h"

namespace App::GUI {
class PanelsManager;
}

namespace App {

// The game's one pause: game time slowed almost to a stop and a screen shown over it, undone together. Every
// dialog that freezes the game goes through it. Paused is a time scale of 0.0001, not 0, so physics and game
// timers crawl instead of stopping; there is no pause counter, so one Resume ends any number of pauses.
class Pauser : public Engine::Behaviour {
public:
    static constexpr float PAUSE_TIME_SCALE = 0.0001f;

    // Set when the game is over: Pause then does nothing (dialogs still pause through PauseWithDialog).
    bool endGame = false;

    void OnCreate() override;

    // The pause screen, unless the game is over.
    void Pause();
    // Slows the game and shows the panel of that type; returns it, or none when the screen switcher has no
    // such panel (the game is paused all the same).
    GUI::AbstractPanel* PauseWithDialog(GUI::PanelType panelType);
    // Back to full speed and to the panel that was shown before the last panel change. Before any panel
    // change there is nothing to go back to, and the panels stay as they are.
    void Resume();
    // The time scale is exactly the pause's; so also while the big map is open, which uses the same scale.
    static bool IsGamePaused();

    // The HUD part shared by all panels, hidden while paused; may be none.
    Engine::GameObject* SharedPanel() const { return sharedPanel.Get(); }
    void SetSharedPanel(Engine::GameObject* panel) { sharedPanel = panel; }

private:
    Engine::Ref<GUI::PanelsManager> panelsManager;
    Engine::Ref<Engine::GameObject> sharedPanel;
};

}  // namespace App

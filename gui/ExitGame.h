#pragma once

#include "gui/EscapeButton.h"

namespace App::GUI {

class PanelsManager;

// In the main menu: Escape opens the exit dialog, unless a banner covers the menu.
class ExitGame : public EscapeButton {
public:
    void OnCreate() override;
    void Update() override;

    // Empty or destroyed when no banner is up.
    Engine::GameObject* Banner() const { return banner.Get(); }
    void SetBanner(Engine::GameObject* value) { banner = value; }

private:
    Engine::Ref<Engine::GameObject> banner;
    Engine::Ref<PanelsManager> panelsManager;
};

}  // namespace App::GUI

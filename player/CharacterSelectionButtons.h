#pragma once

#include "platform/core/Component.h"

namespace App::GUI {
class PanelsManager;
}
namespace App::Camera {
class CameraManager;
}

namespace App::Player {

class PlayerModel;
class PlayerSwitch;

// The menu's buttons of the character selector, each answering the UI kit's "OnClick". They take their
// services from the registry when created.

// Opens the selector, seen through the clothes shop's view.
class CharacterSelectorButton : public Engine::Behaviour {
public:
    CharacterSelectorButton();
    void OnCreate() override;
    void OnClick();

private:
    Engine::Ref<GUI::PanelsManager> panelsManager;
    Engine::Ref<Camera::CameraManager> cameraManager;
};

// Back to the main menu: with revert the saved character and colour return, else the shown ones are saved.
class SelectorCloseButton : public Engine::Behaviour {
public:
    SelectorCloseButton();
    void OnCreate() override;
    void OnClick();

protected:
    virtual void Settle(PlayerSwitch& playerSwitch) = 0;

private:
    Engine::Ref<PlayerSwitch> playerSwitch;
    Engine::Ref<GUI::PanelsManager> panelsManager;
    Engine::Ref<Camera::CameraManager> cameraManager;
};

class ExitCharacterSelectorButton : public SelectorCloseButton {
protected:
    void Settle(PlayerSwitch& playerSwitch) override;
};

class SelectCharacterButton : public SelectorCloseButton {
protected:
    void Settle(PlayerSwitch& playerSwitch) override;
};

class PlayerSwitchMoveButton : public Engine::Behaviour {
public:
    bool right = false;

    PlayerSwitchMoveButton();
    void OnCreate() override;
    void OnClick();

private:
    Engine::Ref<PlayerSwitch> playerSwitch;
};

// Recolours the character shown.
class PlayerColorButton : public Engine::Behaviour {
public:
    int colorIndex = 0;

    PlayerColorButton();
    void OnCreate() override;
    void OnClick();

private:
    PlayerModel* player = nullptr;
};

}  // namespace App::Player

#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::Levels {
class SceneLoadManager;
}

namespace App::GUI {

// Back to the menu scene from the game, paused or not: "OnClick" by name.
class MenuSceneButton : public Engine::Behaviour {
public:
    MenuSceneButton();
    void OnCreate() override;
    void OnClick();

private:
    Engine::Ref<Levels::SceneLoadManager> sceneLoadManager;
};

// Into the game scene: "OnClick" by name.
class PlayGameButton : public Engine::Behaviour {
public:
    PlayGameButton();
    void OnCreate() override;
    void OnClick();

private:
    Engine::Ref<Levels::SceneLoadManager> sceneLoadManager;
};

// Opens the store page: this game's own when rateOn (the application identifier appended), else the link
// as it stands. "OnClick" by name.
class RateorMoreGameButton : public Engine::Behaviour {
public:
    // The store's page of an application, to be followed by its identifier; a scene may set another.
    std::string googlePlay = "market://details?id=";
    bool rateOn = false;

    RateorMoreGameButton();
    void OnClick();
};

}  // namespace App::GUI

/*
 * Turns the clicks of three buttons into a scene load or an opened link. Each constructor
 * registers OnClick under its name, and the two scene buttons fetch the loader on creation; if
 * there is none, a click loads nothing.
 */
#include "gui/MenuButtons.h"

#include "foundation/levels/SceneLoadManager.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Time.h"
#include "platform/system/SystemInfo.h"

namespace App::GUI {

MenuSceneButton::MenuSceneButton() { Methods().Add("OnClick", &MenuSceneButton::OnClick); }

void MenuSceneButton::OnCreate() { sceneLoadManager = ServiceLocator::Get<Levels::SceneLoadManager>(); }

void MenuSceneButton::OnClick() {
    // A paused game would crawl through the loader's waits.
    Engine::Time::SetTimeScale(1.0f);
    if (Levels::SceneLoadManager* loader = sceneLoadManager.Get()) loader->LoadMainMenu();
}

PlayGameButton::PlayGameButton() { Methods().Add("OnClick", &PlayGameButton::OnClick); }

void PlayGameButton::OnCreate() { sceneLoadManager = ServiceLocator::Get<Levels::SceneLoadManager>(); }

void PlayGameButton::OnClick() {
    if (Levels::SceneLoadManager* loader = sceneLoadManager.Get()) loader->LoadGame();
}

RateorMoreGameButton::RateorMoreGameButton() { Methods().Add("OnClick", &RateorMoreGameButton::OnClick); }

void RateorMoreGameButton::OnClick() {
    // The identifier is appended without a separator, so with rateOn the googlePlay text has to
    // end exactly where the identifier begins.
    Engine::SystemInfo::OpenUrl(rateOn ? googlePlay + Engine::SystemInfo::ApplicationIdentifier() : googlePlay);
}

}  // namespace App::GUI

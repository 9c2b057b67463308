#pragma once

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
class KitProgressBar;
}  // namespace Engine

namespace App::Levels {
class SceneLoadManager;
}

namespace App::Content {

// A plain camera tagged "MainCamera" over a dark background, for the scenes without a world to show.
void MakeBackdropCamera();

// The loading bar of the retained-mode kit, low across the screen; made with the kit's camera (tagged
// "UICamera") when the scene has none yet, since the kit draws nothing without one.
Engine::KitProgressBar* MakeLoadingBar();

// The progress tick, then the load-done chime.
std::vector<std::shared_ptr<Engine::AudioClip>> LoadingSounds();

// The scene switcher between the menu and the game: the loader with its hidden bar, which ticks as the load
// moves on. Returns the loader, for the controls that start a load.
Levels::SceneLoadManager* BuildSceneLoading();

}  // namespace App::Content

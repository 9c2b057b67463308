#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class KitLabel;
class KitProgressBar;
}  // namespace Engine

namespace App::Levels {
class SceneLoadManager;
}

namespace App::Content {

// A plain camera tagged "MainCamera" over a dark background, for the scenes without a world to show.
void MakeBackdropCamera();

// The loading bar of the retained-mode kit, low across the screen, with its caption ("Caption", a child) above
// it: what is loading and how far the bar has come ("Loading the city... 45%"). Made with the kit's camera
// (tagged "UICamera") when the scene has none yet, since the kit draws nothing without one.
Engine::KitProgressBar* MakeLoadingBar(std::string whatLoads);


// The progress tick, then the load-done chime.
std::vector<std::shared_ptr<Engine::AudioClip>> LoadingSounds();

// The scene switcher between the menu and the game: the loader with its hidden bar, which ticks as the load
// moves on. The bar's caption names where the loader leads from the scene being built: the menu's leads to the
// city, every other one back to the menu. Returns the loader, for the controls that start a load.
Levels::SceneLoadManager* BuildSceneLoading();

}  // namespace App::Content

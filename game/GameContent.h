#pragma once

#include <string>
#include <vector>

namespace Engine {
class SceneManager;
}

namespace App {

// Declares the game's tags and registers its scenes in build order: the loading scene, "Menu" and
// "RuvorIzaz (Simple)". Runs once, before the first scene loads.
void SetUpGame(Engine::SceneManager& scenes);

// The names SetUpGame registers, in build order (the first is the one a plain run starts in).
std::vector<std::string> SceneNames();

}  // namespace App

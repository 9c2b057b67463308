#pragma once

namespace Engine {
class SceneManager;
}

namespace App {

// Declares the game's tags and registers its scenes in build order: the loading scene, "Menu" and
// "RuvorIzaz (Simple)". Runs once, before the first scene loads.
void SetUpGame(Engine::SceneManager& scenes);

}  // namespace App

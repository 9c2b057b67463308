#pragma once

namespace Engine {
class SceneManager;
}

namespace App {

// The game's scenes in build order: the loading scene, "Menu" and "RuvorIzaz (Simple)".
void RegisterScenes(Engine::SceneManager& scenes);

}  // namespace App

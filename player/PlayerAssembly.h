#pragma once

namespace Engine {
class GameObject;
}

namespace App::Player {

// Makes a root on which a humanoid is assembled the player character: its tag, the player's fight and reach,
// the drivers of every vehicle kind, the modes, the controller, the navigator and the sensors.
void AssemblePlayer(Engine::GameObject& root);

}  // namespace App::Player

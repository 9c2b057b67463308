#pragma once

namespace Engine {
class GameObject;
}

namespace App::Combat {

// Arms a player character: one gun of every type of the scene's gun catalogue in the right hand, the gun
// module over them, the inventory that picks among them and the scope view. Without a catalogue the player
// carries no guns.
void AssemblePlayerGuns(Engine::GameObject& root);

}  // namespace App::Combat

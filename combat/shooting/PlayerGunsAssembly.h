#pragma once

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace App::Combat {

// Arms a player character: one gun of every type of the scene's gun catalogue in the right hand, the gun
// module over them, the inventory that picks among them and the scope view. Without a catalogue the player
// carries no guns.
void AssemblePlayerGuns(Engine::GameObject& root);

// Puts the guns of those templates into the right hand of a humanoid, in that order, and the gun module over
// them: all an AI shooter needs (none makes an unarmed one).
void HoldGuns(Engine::GameObject& root, const std::vector<std::shared_ptr<Engine::Template>>& guns);

}  // namespace App::Combat

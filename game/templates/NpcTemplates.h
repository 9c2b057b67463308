#pragma once

#include <vector>

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace App::Content {

// The city's NPC humans: the graybox humanoid in one of a few body colours, tagged "Enemy" on the Enemy
// layer, with a navigation agent and the distance despawner on its root and the AI child object "AI".
const std::vector<const Engine::Template*>& PedestrianTemplates();

// The AI child object "AI" of an NPC human: the walker and the behaviour modules, every module switched off
// (whoever places the NPC switches on the one it should start with).
Engine::GameObject& AddNpcAI(Engine::GameObject& root);

// The walkers' services and the civil pool of pedestrians (the pedestrian spawner will place them about the
// player). After the save tree and the player: the services read the saved quality and find the player.
void BuildPedestrians();

}  // namespace App::Content

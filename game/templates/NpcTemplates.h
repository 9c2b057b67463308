#pragma once

#include <vector>

namespace Engine {
class GameObject;
class Template;
class Transform;
}  // namespace Engine
namespace App::AI {
class HumanPooler;
}

namespace App::Content {

// The city's NPC humans: the graybox humanoid, tagged "Enemy" on the Enemy layer, with a navigation agent and
// the distance despawner on its root and the AI child object "AI". Civilians come in a few body colours and
// are unarmed; police officers wear dark blue and carry a pistol; paramedics wear white.
const std::vector<const Engine::Template*>& PedestrianTemplates();
const Engine::Template& PoliceOfficerTemplate();
const Engine::Template& ParamedicTemplate();

// The AI child object "AI" of an NPC human: the walker and the behaviour modules, every module switched off
// (whoever places the NPC switches on the one it should start with). The city's templates add the senses and
// the brain (AITransitions), which then decides which module runs.
Engine::GameObject& AddNpcAI(Engine::GameObject& root);

// A pool named `name` of `count` humans made from the templates in turn. The humans are made inside the
// pool, so none of them is created (colliders, agent) before a caller takes it out.
AI::HumanPooler& BuildHumanPool(const char* name, Engine::Transform& parent,
                                const std::vector<const Engine::Template*>& templates, int count);

// The walkers' services, the ammunition factory of the death loot and the human pools ("Humans": civilians, police officers, paramedics) that the
// traffic's drivers, the pedestrian spawner and the skeletons' returns use. After the save tree and the player:
// the services read the saved quality and find the player.
void BuildPedestrians();

}  // namespace App::Content

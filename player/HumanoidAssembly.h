#pragma once

namespace Engine {
class GameObject;
}

namespace App::Player {

// The body every humanoid is fitted to: the capsule the locomotion stands in, in metres.
inline constexpr float HumanoidBodyHeight = 1.8f;
inline constexpr float HumanoidBodyRadius = 0.3f;

// Every humanoid (the player and the AI humans) is assembled by this: a capsule body driven by root motion,
// the humanoid skeleton and controller with its ragdoll, the animation contract, locomotion, health and energy,
// and the fight. What a humanoid looks like is left to whoever places it.
void AssembleHumanoid(Engine::GameObject& root);

// Puts an assembled humanoid (every part still on the default layer) on a layer: Player for the player, Enemy
// for the people it fights.
void PutBodyOnLayer(Engine::GameObject& root, int layer);

}  // namespace App::Player

#pragma once

namespace Engine {
class Template;
}

namespace App::Content {

// Every humanoid of the game (the player and the AI humans) is built from this: a capsule body driven by
// root motion, the humanoid skeleton and controller, the animation contract, locomotion, health and energy.
const Engine::Template& HumanoidTemplate();

}  // namespace App::Content

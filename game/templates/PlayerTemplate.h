#pragma once

#include <vector>

namespace Engine {
class Template;
}

namespace App::Content {

// The player character: the city's humanoid, made the player by the player subsystem.
const Engine::Template& PlayerTemplate();

// The characters the player chooses from, in the menu's order: each is the player character in a palette of
// its own, drawn in the first colour of its palette until another is chosen.
const std::vector<const Engine::Template*>& PlayableCharacters();

}  // namespace App::Content

#pragma once

namespace Engine {
class Template;
}

namespace App::Content {

// The player character: the city's humanoid, made the player by the player subsystem.
const Engine::Template& PlayerTemplate();

}  // namespace App::Content

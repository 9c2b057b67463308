#pragma once

namespace Engine {
class Template;
}

namespace App::Content {

// The player character: a humanoid with the player's drivers, modes, controller, navigator and sensors.
const Engine::Template& PlayerTemplate();

}  // namespace App::Content

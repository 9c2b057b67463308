#pragma once

namespace Engine {
class Template;
}

namespace App::Content {

// Every humanoid of the city (the player and the AI humans): the humanoid as the player subsystem assembles it,
// dressed in the city's look.
const Engine::Template& HumanoidTemplate();

}  // namespace App::Content

#pragma once

#include <memory>

namespace Engine {
class Template;
}

namespace App::Content {

// The street lamp of the city's pavements, its arm reaching over the road along +z. It stands still (a
// kinematic body tagged "Lamp") until a vehicle hits it hard enough, a laser touches it or an explosion reaches
// it; then its broken form takes its place, falls with a crash, and is switched off once the player is far away.
const std::shared_ptr<Engine::Template>& StreetLampTemplate();
// The broken form on its own.
const std::shared_ptr<Engine::Template>& BrokenStreetLampTemplate();

}  // namespace App::Content

#pragma once

#include <memory>

namespace Engine {
class Template;
}

namespace App::Content {

// The fire truck: the road car "Firetruck" with a water tower on its rear deck (a turret that follows the
// player's camera or the AI's fire, carrying the water cannon), its siren, the AI that fights fires near it and
// the fire job offered while the player drives it. Made once and kept.
const std::shared_ptr<Engine::Template>& FiretruckTemplate();

// Puts the fire truck at its catalogue path ("Vehicles/Firetruck") in place of the bare truck; after the road
// cars are registered.
void RegisterFiretruckTemplate();

}  // namespace App::Content

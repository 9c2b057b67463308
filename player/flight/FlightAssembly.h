#pragma once

namespace Engine {
class GameObject;
}

namespace App::Player {

// Flight with wings for a player character: the wings model (a child "Wings" with its own animation component
// and flap sound), its animation handler, the flap cycles, the flight module in the wings style with its
// trail particles. Returns the wings model, for the look the content gives it.
Engine::GameObject& AddWingsFlight(Engine::GameObject& root);

}  // namespace App::Player

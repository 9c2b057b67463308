#pragma once

namespace Engine {
class GameObject;
}

namespace App::Player {

// The player's climb and rope: the modules, the rays the climb feels walls with, the pivots both turn the
// body about, the rope's hand end and its drawn line.
void AddClimbAndRope(Engine::GameObject& root);

}  // namespace App::Player

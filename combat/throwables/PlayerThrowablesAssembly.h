#pragma once

namespace Engine {
class GameObject;
}

namespace App::Combat {

// Gives a player humanoid the throw module and, in its right hand, one hidden hand model per throwable the save knows
// (the content dresses them).
void AssemblePlayerThrowables(Engine::GameObject& root);

}  // namespace App::Combat

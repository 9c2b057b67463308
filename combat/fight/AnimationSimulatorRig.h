#pragma once

namespace Engine {
class GameObject;
}

namespace App::Combat {

// The paired-move simulator service with its two hidden humanoid bodies and the camera anchor between them.
Engine::GameObject* BuildAnimationSimulator();

}  // namespace App::Combat

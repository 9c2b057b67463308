#pragma once

namespace Engine {
class GameObject;
}

namespace App::AI {

// Chooses whom a body pursues. The state-machine bodies and the human NPC brain answer it.
class ITargetManager {
public:
    virtual ~ITargetManager() = default;

    // The object the body is after, or null.
    virtual Engine::GameObject* GetTarget() = 0;
    // The target when it is within the body's weapon range and in sight, else null.
    virtual Engine::GameObject* GetVisibleTargetInRange() = 0;
};

}  // namespace App::AI

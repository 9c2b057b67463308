#pragma once

#include <glm/glm.hpp>

#include "ai/NavmeshWalkerSpeed.h"
#include "platform/core/Component.h"

namespace Engine {
class NavMeshAgent;
}

namespace App::Player {
class CharacterControl;
}

namespace App::AI {

// Humanoid motor on the navigation mesh, on a child of the character. The character's agent plans the path;
// the walker steers the character's own locomotion along it, so the body keeps its physics and animation
// instead of being slid by the agent.
class NavmeshWalker : public Engine::Behaviour {
public:
    enum class State { Idle, Follow };

    void OnCreate() override;
    void OnEnable() override;
    void FixedUpdate() override;

    // Follows the target transform at the given speed. The commander is remembered for whoever asks who
    // sent the walker; timeOut is not used (the commander keeps its own time).
    void FollowTransform(Engine::Component* commander, Engine::Transform* target, NavmeshWalkerSpeed speed,
                         float timeOut);

    State CurrentState() const { return state; }
    NavmeshWalkerSpeed Speed() const { return speed; }
    Engine::Transform* Target() const { return target.Get(); }
    Engine::Component* Commander() const { return commander.Get(); }

private:
    static constexpr float RepathDistance = 0.25f;
    static constexpr float ArrivedDistance = 0.2f;

    void Follow(float deltaTime);

    State state = State::Idle;
    NavmeshWalkerSpeed speed = NavmeshWalkerSpeed::Stand;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::Component> commander;
    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<Player::CharacterControl> characterControl;
    glm::vec3 lastDestination{0.0f};
};

}  // namespace App::AI

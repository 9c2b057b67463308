#pragma once

#include <cstdint>

#include "platform/core/Object.h"

namespace Engine {
class CapsuleCollider;
}

namespace App::Player::Climbing {

enum class ColliderResizerState : std::int32_t { Default = 0, Shrinking = 1, Shrinked = 2, Growing = 3 };

// Shortens the character's capsule while it clings to a wall (the legs are pulled up) and grows it back
// after the climb, a little each step so that the body is never pushed out of a ledge at once.
class ClimbColliderResizer {
public:
    static constexpr float ShrinkedHeight = 1.58f;

    ClimbColliderResizer() = default;
    ClimbColliderResizer(Engine::CapsuleCollider* collider, float defaultHeight, float shrinkedHeight);

    void Shrink(float speed);
    void Grow(float speed);
    void Step(float deltaTime);
    ColliderResizerState State() const { return state; }

private:
    Engine::Ref<Engine::CapsuleCollider> collider;
    float defaultHeight = 0.0f;
    float shrinkedHeight = ShrinkedHeight;
    ColliderResizerState state = ColliderResizerState::Default;
    float speed = 1.0f;
};

}  // namespace App::Player::Climbing

/*
 * Moves a capsule's height toward its short or its default height, one Step at a time. Shrink and
 * Grow set just the direction and speed, so either may interrupt the other midway: Step continues
 * from the collider's current height.
 */
#include "player/ClimbColliderResizer.h"

#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"

namespace App::Player::Climbing {

ClimbColliderResizer::ClimbColliderResizer(Engine::CapsuleCollider* collider, float defaultHeight, float shrinkedHeight)
    : collider(collider), defaultHeight(defaultHeight), shrinkedHeight(shrinkedHeight) {}

void ClimbColliderResizer::Shrink(float newSpeed) {
    state = ColliderResizerState::Shrinking;
    speed = newSpeed;
}

void ClimbColliderResizer::Grow(float newSpeed) {
    state = ColliderResizerState::Growing;
    speed = newSpeed;
}

void ClimbColliderResizer::Step(float deltaTime) {
    if (state != ColliderResizerState::Shrinking && state != ColliderResizerState::Growing) return;
    const bool shrinking = state == ColliderResizerState::Shrinking;
    const float target = shrinking ? shrinkedHeight : defaultHeight;
    // With no collider the height counts as already reached, so the state still settles in one
    // step.
    const float height = collider ? collider->Height() : target;
    const float next = Engine::Mathf::MoveTowards(height, target, speed * deltaTime);
    if (collider) collider->SetHeight(next);
    // The exact comparison relies on MoveTowards returning the target itself once it is within
    // reach.
    if (next == target) state = shrinking ? ColliderResizerState::Shrinked : ColliderResizerState::Default;
}

}  // namespace App::Player::Climbing

/*
 * Builds the two kinds of record and judges them afresh at each IsValid call, so the answer
 * follows the body's present state.
 */
#include "ai/monitors/DeathTarget.h"

#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace App::AI {

DeathTarget::DeathTarget(Health& health)
    : hasHealth(true), health(&health), gameObject(&health.GameObject()), targetTransform(health.GetTargetBone()) {}

DeathTarget::DeathTarget(Engine::GameObject& body) : gameObject(&body), targetTransform(&body.Transform()) {}

bool DeathTarget::IsValid() const {
    Engine::GameObject* body = gameObject.Get();
    if (!body || !body->ActiveInHierarchy() || !targetTransform) return false;
    if (!hasHealth) return true;
    // hasHealth stays set when the Health component goes, so such a body fails here instead of
    // passing as a skeleton.
    return body->Transform().Parent() == nullptr && health && health->Dead();
}

void DeathTarget::Clear() { *this = DeathTarget(); }

}  // namespace App::AI

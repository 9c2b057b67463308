#pragma once

#include "platform/core/Object.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace App {
class Health;
}

namespace App::AI {

// A dead body as the emergency crews pass it on: from the body monitor to a police car or an ambulance, and
// from the vehicle to the officer or paramedic it lets out. A plain value, copied on assignment; it holds
// weak handles, so a body that has gone reads as invalid, never as a dangling one.
class DeathTarget {
public:
    // The empty record: what a search answers when it finds nothing.
    DeathTarget() = default;
    // A dead human: the crews walk to the bone attackers aim at.
    explicit DeathTarget(Health& health);
    // A skeleton: no hit points, walked to at its own transform.
    explicit DeathTarget(Engine::GameObject& body);

    bool HasHealth() const { return hasHealth; }
    Health* GetHealth() const { return health.Get(); }
    Engine::GameObject* GameObject() const { return gameObject.Get(); }
    Engine::Transform* TargetTransform() const { return targetTransform.Get(); }

    // The body is there and active; a human one also lies at the scene root (not carried off or seated)
    // and is still dead. Between the monitor's rebuilds this is what drops revived or removed bodies.
    bool IsValid() const;
    void Clear();

private:
    bool hasHealth = false;
    Engine::Ref<Health> health;
    Engine::Ref<Engine::GameObject> gameObject;
    Engine::Ref<Engine::Transform> targetTransform;
};

}  // namespace App::AI

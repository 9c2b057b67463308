#pragma once

#include "platform/core/Component.h"

namespace App {

class Health;

// Sits on a collider object whose damage belongs to another object (a vehicle part, a body part).
class ApplyDamageRedirect : public Engine::Behaviour {
public:
    ApplyDamageRedirect();

    Engine::GameObject* TargetGO() const { return targetGO.Get(); }
    void SetTargetGO(Engine::GameObject* target);

    // The target's health, looked up on first use (a missing one is logged) and kept.
    Health* GetHealth();
    // Sends "ApplyDamage" with the amount to the target; no receiver is required.
    void ApplyDamage(float damage);

private:
    Engine::Ref<Engine::GameObject> targetGO;
    Engine::Ref<Health> health;
};

}  // namespace App

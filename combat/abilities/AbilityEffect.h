#pragma once

#include <functional>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App::Abilities {

// A timed effect that an ability leaves on a target (the ice block on a frozen enemy). It sits beside a pooled
// gameplay effect, which owns the object's life; this part only times what the effect does to its target.
class AbilityEffect : public Engine::Behaviour {
public:
    using DeactivatedCallback = std::function<void(AbilityEffect&)>;

    // Running time; 0 or less: no time limit.
    float duration = 0.0f;

    void Activate(Engine::GameObject* owner, Engine::GameObject* target, DeactivatedCallback deactivatedCallback);
    void Deactivate();

    Engine::GameObject* Target() const { return target.Get(); }
    Engine::GameObject* Owner() const { return owner.Get(); }
    // Between Activate and Deactivate.
    bool IsActive() const { return active; }

    void Update() override;

protected:
    AbilityEffect() = default;
    AbilityEffect(const AbilityEffect&) = default;

    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // Each frame while the effect object is active, also after a deactivation.
    virtual void OnUpdate() {}

private:
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::GameObject> owner;
    DurationTimer timer;
    DeactivatedCallback deactivated;
    bool active = false;
};

}  // namespace App::Abilities

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class KitLabel;
class KitProgressBar;
}  // namespace Engine

namespace App {

class Health;

// Shows one Health on the HUD: a bar with the fraction left and, optionally, a "current/maximum" label.
class HealthBar : public Engine::Behaviour {
public:
    void OnCreate() override;
    void Update() override;

    Health* GetHealth() const { return health.Get(); }
    void SetHealth(Health* value) { health = value; }
    Engine::KitLabel* Label() const { return label.Get(); }
    void SetLabel(Engine::KitLabel* value) { label = value; }

protected:
    Engine::Ref<Health> health;

private:
    static constexpr float NotWritten = -1.0f;

    Engine::Ref<Engine::KitLabel> label;
    Engine::Ref<Engine::KitProgressBar> slider;
    // The label is rewritten only when these change.
    float lastMaxHealth = NotWritten;
    float lastHealth = NotWritten;
};

}  // namespace App

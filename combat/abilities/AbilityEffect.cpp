#include "combat/abilities/AbilityEffect.h"

namespace App::Abilities {

void AbilityEffect::Activate(Engine::GameObject* newOwner, Engine::GameObject* newTarget,
                             DeactivatedCallback deactivatedCallback) {
    target = newTarget;
    owner = newOwner;
    deactivated = std::move(deactivatedCallback);
    if (duration > 0.0f) timer.Run(duration);
    active = true;
    OnActivate();
}

void AbilityEffect::Deactivate() {
    timer.Stop();
    active = false;
    OnDeactivate();
    // Moved out first: the callback may activate this effect again with a new callback.
    if (auto callback = std::move(deactivated)) {
        deactivated = nullptr;
        callback(*this);
    }
}

void AbilityEffect::Update() {
    OnUpdate();
    if (duration > 0.0f && timer.Done()) Deactivate();
}

}  // namespace App::Abilities

#pragma once

#include "combat/abilities/Ability.h"

namespace App::Combat {
class ProgressiveExplosion;
}

namespace App::Abilities {

// A blast with its visual effect set off at a point at the owner's height (a hammer blow, a heavy landing).
// While idle the blast and its effect ride along under the owner; while running they stay where they went off.
class AbilityShockWave : public Ability {
public:
    Combat::ProgressiveExplosion* Explosion() const { return explosion.Get(); }
    Engine::Transform* Effect() const { return effect.Get(); }

protected:
    void OnInitialized() override;
    void OnActivated(const glm::vec3& position) override;
    void OnDeactivated() override;

private:
    void Park();

    Engine::Ref<Combat::ProgressiveExplosion> explosion;
    Engine::Ref<Engine::Transform> effect;
};

}  // namespace App::Abilities

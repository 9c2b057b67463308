#pragma once

#include <array>

#include "combat/abilities/Ability.h"
#include "foundation/classification/Layers.h"

namespace App {
class Health;
}
namespace App::Combat {
class ProgressiveExplosion;
}

namespace App::Abilities {

// A burst of ice spikes around the character when it is nearly dead and enemies are close. A passive power:
// once set off it runs its Duration, then waits out its ReuseTime.
class AbilityFrozenSpikes : public Ability {
public:
    static constexpr int MaxColliders = 8;
    // Health fraction at or below which it fires.
    float healthThreshold = 0.1f;

protected:
    void OnInitialized() override;
    void OnActivated(const glm::vec3& position) override;
    bool OnHasValidConditions() const override;

private:
    Engine::Ref<Health> health;
    Engine::Ref<Combat::ProgressiveExplosion> explosion;
    // Only what can be hurt draws the spikes out: impact bodies and enemies.
    int layerMask = (1 << Layers::Impact) | (1 << Layers::Enemy);
    float checkRadius = 0.0f;
    mutable std::array<Engine::Collider*, MaxColliders> colliders{};
};

}  // namespace App::Abilities

#pragma once

#include <memory>

#include "combat/abilities/Ability.h"

namespace Engine {
class Template;
}
namespace App {
class Health;
}
namespace App::Effects {
class GameplayEffect;
}  // namespace App::Effects
namespace App::Player {
class CharacterControl;
}

namespace App::Abilities {

// An ice trail under the character while it runs on the ground. A passive power: it starts and stops with
// the character's running; a dropped trail stays where it was for a few seconds.
class AbilityFrostRoad : public Ability {
public:
    // How long a dropped trail lingers.
    static constexpr float DroppedTrailTime = 3.0f;

    // Height of the trail above the character's origin.
    float verticalOffset = 0.1f;
    // Authored: the pooled trail.
    std::shared_ptr<Engine::Template> effectPrefab;
    // Lowest animator "Forward" value that keeps the trail.
    float minSpeed = 0.7f;

    Effects::GameplayEffect* ActiveEffect() const { return activeEffect.Get(); }

protected:
    void OnInitialized() override;
    void OnActivated(const glm::vec3& position) override;
    // Leaves the ability object shown: only the trail is dropped.
    void OnDeactivated() override;
    bool OnHasValidConditions() const override;

private:
    void DropTrail();

    Engine::Ref<Player::CharacterControl> characterControl;
    Engine::Ref<Effects::GameplayEffect> activeEffect;
    Engine::Ref<Health> ownerHealth;
};

}  // namespace App::Abilities

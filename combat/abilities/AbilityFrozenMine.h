#pragma once

#include <memory>
#include <vector>

#include "combat/abilities/Ability.h"

namespace Engine {
class Template;
}
namespace App {
class Health;
}
namespace App::Combat {
class ProgressiveExplosion;
}
namespace App::Effects {
class AddMaterialOnHitEffect;
}  // namespace App::Effects

namespace App::Abilities {

// A burst at the aim point that freezes what it hits: enemy humans are encased in ice (and die when it
// ends); everything else gets a frost overlay and is paralysed for the mine's Duration.
class AbilityFrozenMine : public Ability {
public:
    // Authored: the pooled ice block (it carries an AbilityEffect), the pooled frost overlay, and the burst
    // (a child).
    std::shared_ptr<Engine::Template> frozenEffect;
    std::shared_ptr<Engine::Template> effectPrefab;
    Engine::Ref<Combat::ProgressiveExplosion> explosion;

    // Overlays laid by the current activation.
    int OverlayCount() const { return static_cast<int>(effects.size()); }

protected:
    void OnInitialized() override;
    void OnActivated(const glm::vec3& position) override;
    void OnDeactivated() override;

private:
    // An overlay handed out by the pool, with the pool generation it had then: once the overlay has gone
    // back and out again to someone else, it is no longer this mine's to end.
    struct LaidOverlay {
        Engine::Ref<Effects::AddMaterialOnHitEffect> effect;
        unsigned generation;
    };

    void OnTargetHit(Health& target);
    void Freeze(Engine::GameObject& enemy);
    void Overlay(Engine::GameObject& target);
    void Paralyze(Engine::GameObject& target) const;

    std::vector<LaidOverlay> effects;
};

}  // namespace App::Abilities

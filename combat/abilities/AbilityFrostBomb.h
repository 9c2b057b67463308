#pragma once

#include "combat/abilities/Ability.h"

namespace App::Combat {
class ProgressiveExplosion;
}

namespace App::Abilities {

class CollisionMonitor;

// A frost sphere dropped at the aim point that bursts on its first contact, once per activation. How the
// sphere falls is its own physics set-up on the template.
class AbilityFrostBomb : public Ability {
public:
    // Authored: the child that falls and bursts (it carries a CollisionMonitor), and the burst.
    Engine::Ref<Engine::GameObject> sphere;
    Engine::Ref<Combat::ProgressiveExplosion> explosion;

protected:
    void OnInitialized() override;
    void OnActivated(const glm::vec3& position) override;

private:
    void OnSphereContact(const Engine::Collision& collision);

    glm::vec3 spherePos{0.0f};
    Engine::Ref<CollisionMonitor> monitor;
};

}  // namespace App::Abilities

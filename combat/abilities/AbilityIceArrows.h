#pragma once

#include <memory>
#include <vector>

#include "combat/abilities/Ability.h"
#include "foundation/helpers/FloatRange.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleTypes.h"

namespace Engine {
class ParticleSystem;
}
namespace App::Combat {
class ProgressiveExplosion;
}

namespace App::Abilities {

class CollisionMonitor;

// A rain of ice arrows from above the aim point: the first arrow that lands sets off a burst there and a
// volley of hit sounds, once per activation.
class AbilityIceArrows : public Ability {
public:
    // Height of the arrow source above the aim point.
    float verticalOffset = 5.0f;
    int numberOfHits = 10;
    // Seconds between hit sounds.
    FloatRange hitInterval{0.1f, 0.3f};
    std::vector<std::shared_ptr<Engine::AudioClip>> hitSounds;

    bool VolleyRunning() const { return hitCoroutine.Valid(); }

protected:
    void OnInitialized() override;
    void OnActivated(const glm::vec3& position) override;
    void OnDeactivated() override;

private:
    void OnArrowsHit(Engine::GameObject& other, Engine::ParticleSystem& arrows);
    void StopVolley();
    Engine::Routine PlayHits();

    Engine::Ref<Combat::ProgressiveExplosion> explosion;
    Engine::Ref<CollisionMonitor> monitor;
    Engine::RoutineHandle hitCoroutine;
    std::vector<Engine::ParticleCollisionEvent> collisionEvents;
};

}  // namespace App::Abilities

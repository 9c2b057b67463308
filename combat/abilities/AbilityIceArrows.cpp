/*
 * Raises the arrow source above the aim point and waits for the monitor to report a particle hit.
 * The first report with real collision events unhooks the handler, fires the burst at the height
 * of the hit and starts the sound routine. Deactivation stops the sounds and switches the burst's
 * object off.
 */
#include "combat/abilities/AbilityIceArrows.h"

#include "combat/ProgressiveExplosion.h"
#include "combat/abilities/CollisionMonitor.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"

namespace App::Abilities {

namespace {
constexpr std::size_t CollisionEventsCapacity = 16;
}

void AbilityIceArrows::OnInitialized() {
    explosion = GetComponentInChildren<Combat::ProgressiveExplosion>(true);
    monitor = GetComponentInChildren<CollisionMonitor>(true);
    collisionEvents.reserve(CollisionEventsCapacity);
}

void AbilityIceArrows::OnActivated(const glm::vec3& position) {
    Transform().SetPosition(position + glm::vec3(0.0f, verticalOffset, 0.0f));
    // Set on every activation, because the first landed arrow removes it.
    if (auto* watcher = monitor.Get())
        watcher->SetParticleCollision(
            [this](Engine::GameObject& other, Engine::ParticleSystem& arrows) { OnArrowsHit(other, arrows); });
}

void AbilityIceArrows::OnArrowsHit(Engine::GameObject& other, Engine::ParticleSystem& arrows) {
    // Returning before the handler is removed lets a later arrow still set off the burst.
    if (arrows.GetCollisionEvents(other, collisionEvents) == 0) return;
    // One burst per activation.
    monitor->SetParticleCollision(nullptr);
    if (auto* blast = explosion.Get()) {
        blast->GameObject().SetActive(true);
        const glm::vec3 own = blast->Transform().Position();
        // Only the height comes from the arrow: a blast at (2, 5, 3) and a hit at y 0.4 explode at
        // (2, 0.4, 3).
        blast->Explode({own.x, collisionEvents.front().intersection.y, own.z}, Owner());
    }
    StopVolley();
    hitCoroutine = StartRoutine(PlayHits());
}

// With the default 10 hits and 0.1 to 0.3 seconds between them, the routine runs for about 1 to 3
// seconds.
Engine::Routine AbilityIceArrows::PlayHits() {
    for (int i = 0; i < numberOfHits; ++i) {
        if (!hitSounds.empty()) PlaySound(hitSounds[Engine::Random::Range(0, static_cast<int>(hitSounds.size()))]);
        co_await Engine::WaitForSeconds(hitInterval.GetRandomValue());
    }
    // Cleared at the natural end too, so that VolleyRunning turns false.
    hitCoroutine = {};
}

void AbilityIceArrows::StopVolley() {
    if (hitCoroutine.Valid()) StopRoutine(hitCoroutine);
    hitCoroutine = {};
}

void AbilityIceArrows::OnDeactivated() {
    Ability::OnDeactivated();
    StopVolley();
    if (auto* blast = explosion.Get()) blast->GameObject().SetActive(false);
}

}  // namespace App::Abilities

/*
 * Turns a standing prop into a loose physics body when a vehicle, a laser or an explosion reaches
 * it. The first two store a momentum that TurnDynamic reads back for the push, while an explosion
 * brings its own force. Both routes end in one timed removal.
 */
#include "combat/BreakableItem.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace App::Vehicles {

void BreakableItem::OnCollisionEnter(const Engine::Collision& collision) {
    const std::optional<float> hit = BreakingHit(collision, VehicleThreshold);
    if (!hit) return;
    // Stored before TurnDynamic because BreakImpulse reads it: without tankObject, 1500 kg at 10
    // m/s is 15000, above the threshold, and gives an impulse of 300.
    momentum = *hit;
    broken = true;
    OnBreaked();
    TurnDynamic();
}

void BreakableItem::OnLaserDamage() {
    momentum = LaserMomentum;
    TurnDynamic();
}

// Every call pushes and sounds again (a laser keeps pushing the loose prop); the first removal stands.
void BreakableItem::TurnDynamic() {
    if (auto* body = GetComponent<Engine::Rigidbody>()) {
        body->SetIsKinematic(false);
        body->AddForce(BreakImpulse(), Engine::ForceMode::Impulse);
    }
    if (auto* sound = GetComponent<Engine::AudioSource>()) sound->Play();
    ScheduleRemoval();
}

void BreakableItem::DestroyByForce(const glm::vec3& force, float massModifier) {
    if (auto* body = GetComponentInChildren<Engine::Rigidbody>(true)) {
        body->SetIsKinematic(false);
        // A mass of 50 with a modifier of 2 multiplies the force by 100.
        const float scale = massModifier > 0.0f ? body->Mass() * massModifier : 1.0f;
        body->AddForce(force * scale, Engine::ForceMode::Force);
    }
    if (auto* sound = GetComponentInChildren<Engine::AudioSource>(true)) sound->Play();
    ScheduleRemoval();
}

void BreakableItem::ScheduleRemoval() {
    if (removalScheduled) return;
    removalScheduled = true;
    Engine::Destroy(&GameObject(), Lifetime);
}

}  // namespace App::Vehicles

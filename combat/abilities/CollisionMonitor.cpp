/*
 * Passes collisions on to whichever handlers are set, after testing the other object's layer
 * against the mask.
 */
#include "combat/abilities/CollisionMonitor.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collision.h"

namespace App::Abilities {

void CollisionMonitor::OnCreate() { mask = layerMask; }

bool CollisionMonitor::OnMonitoredLayer(const Engine::GameObject& other) const {
    // Layer 3 tests bit value 8; a mask of 0 lets nothing through.
    return (mask & (1 << other.Layer())) != 0;
}

void CollisionMonitor::OnCollisionEnter(const Engine::Collision& collision) {
    if (collisionHandler && collision.gameObject && OnMonitoredLayer(*collision.gameObject))
        collisionHandler(collision);
}

void CollisionMonitor::OnParticleCollision(Engine::GameObject& other) {
    if (!particleCollisionHandler) return;
    // Looked up at the first particle hit that has a handler, then kept.
    if (!particle) particle = GetComponent<Engine::ParticleSystem>();
    if (particle && OnMonitoredLayer(other)) particleCollisionHandler(other, *particle);
}

}  // namespace App::Abilities

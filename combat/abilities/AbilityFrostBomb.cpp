/*
 * Puts the sphere back at its starting offset on each activation and turns its first reported
 * contact into an explosion.
 */
#include "combat/abilities/AbilityFrostBomb.h"

#include "combat/ProgressiveExplosion.h"
#include "combat/abilities/CollisionMonitor.h"
#include "platform/physics/Collision.h"

namespace App::Abilities {

void AbilityFrostBomb::OnInitialized() {
    if (auto* body = sphere.Get()) {
        // Remembered because the sphere moves away from it during a run.
        spherePos = body->Transform().LocalPosition();
        monitor = body->GetComponent<CollisionMonitor>();
    }
}

void AbilityFrostBomb::OnActivated(const glm::vec3& position) {
    // The ability moves first, so the sphere's local offset then places it relative to the aim
    // point.
    Transform().SetPosition(position);
    if (auto* watcher = monitor.Get())
        watcher->SetCollision([this](const Engine::Collision& collision) { OnSphereContact(collision); });
    if (auto* body = sphere.Get()) body->Transform().SetLocalPosition(spherePos);
}

void AbilityFrostBomb::OnSphereContact(const Engine::Collision& collision) {
    // One burst per activation.
    if (auto* watcher = monitor.Get()) watcher->SetCollision(nullptr);
    // A collision may carry no contact points; the sphere's own position then serves as the
    // centre.
    const glm::vec3 point = collision.contacts.empty() ? sphere->Transform().Position() : collision.contacts.front().point;
    if (auto* blast = explosion.Get()) blast->Explode(point, Owner());
}

}  // namespace App::Abilities

/*
 * Plays one random sound and pushes the bodies around, all in Start, so sounds, radius and force
 * must be set before it runs.
 */
#include "combat/guns/Explosion.h"

#include <unordered_set>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace App::Combat {

void Explosion::Start() {
    if (!sounds.empty()) {
        auto* source = GetComponent<Engine::AudioSource>();
        if (!source) source = GameObject().AddComponent<Engine::AudioSource>();
        // With three clips the call is Range(0, 3), which relies on the upper end being left out.
        source->PlayOneShot(sounds[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(sounds.size())))]);
    }
    const glm::vec3 center = Transform().Position();
    // A body with several colliders is pushed once.
    std::unordered_set<Engine::Rigidbody*> pushed;
    // Colliders with no attached body are passed over.
    for (auto* collider : Engine::Physics::OverlapSphere(center, radius))
        if (auto* body = collider->AttachedRigidbody(); body && pushed.insert(body).second)
            body->AddExplosionForce(force, center, radius, 3.0f);
}

}  // namespace App::Combat

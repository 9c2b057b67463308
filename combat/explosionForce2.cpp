/*
 * Pushes the rigid bodies around the object once, from a routine that Start launches and that
 * first waits out the delay.
 */
#include "combat/explosionForce2.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace App::Combat {

void explosionForce2::Start() { StartRoutine(Blast()); }

Engine::Routine explosionForce2::Blast() {
    co_await Engine::WaitForSeconds(Delay);
    // Removal is only scheduled here, so the push below still runs; by default the object goes six
    // seconds after Start.
    if (!Timeoff) Engine::Destroy(&GameObject(), waitTime);
    explosionPos = Transform().Position();
    colliders = Engine::Physics::OverlapSphere(explosionPos, radius);
    // A body made of several colliders is thrown once.
    std::vector<Engine::Rigidbody*> pushed;
    for (auto* collider : colliders) {
        auto* body = collider->AttachedRigidbody();
        if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        // The default power of 200 becomes a force of 17000.
        body->AddExplosionForce(power * PowerScale, explosionPos, radius, UpwardsModifier);
    }
}

}  // namespace App::Combat

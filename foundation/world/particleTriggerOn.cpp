/*
 * Plays the particle systems of its object and those below when something that counts enters, and
 * stops them when it leaves.
 */
#include "foundation/world/particleTriggerOn.h"

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"

namespace App {

// The name has to match exactly: "stolen" counts, "stolen2" does not.
bool particleTriggerOn::Wakes(const Engine::Collider& other) {
    return other.GameObject().CompareTag(Tags::Player) || other.GameObject().Name() == StolenName;
}

void particleTriggerOn::OnTriggerEnter(Engine::Collider& other) {
    if (!Wakes(other)) return;
    for (Engine::ParticleSystem* system : GetComponentsInChildren<Engine::ParticleSystem>()) system->Play(false);
}

void particleTriggerOn::OnTriggerExit(Engine::Collider& other) {
    // The same test as on entering, so a passer-by that could not start the effects cannot stop
    // them either.
    if (!Wakes(other)) return;
    for (Engine::ParticleSystem* system : GetComponentsInChildren<Engine::ParticleSystem>()) system->Stop(false);
}

}  // namespace App

/*
 * Gathers the particle systems under the object once and passes each Play, Stop and Clear on to
 * that list; systems added under the object afterwards are not part of it.
 */
#include "foundation/effects/ParticlesGroup.h"

#include "platform/particles/ParticleSystem.h"

namespace App::Particles {

void ParticlesGroup::OnCreate() {
    EnsureInitialized();
}

void ParticlesGroup::OnEnable() {
    awaken = true;
}

void ParticlesGroup::EnsureInitialized() {
    // A second pass would list every system twice. Play, Stop and Clear also come through here, so
    // they work even before OnCreate has run.
    if (initialized) return;
    for (auto* system : GetComponentsInChildren<Engine::ParticleSystem>(true)) systems.emplace_back(system);
    initialized = true;
}

// Every system is in the list, so each acts alone rather than again through its parents.
void ParticlesGroup::Play() {
    EnsureInitialized();
    for (const auto& system : systems)
        if (system) system->Play(false);
    awaken = false;
}

void ParticlesGroup::Stop() {
    EnsureInitialized();
    for (const auto& system : systems)
        if (system) system->Stop(false);
    awaken = false;
}

void ParticlesGroup::Clear() {
    EnsureInitialized();
    for (const auto& system : systems)
        if (system) system->Clear(false);
}

}  // namespace App::Particles

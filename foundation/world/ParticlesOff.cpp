/*
 * Waits in a routine begun at Start, then looks for the particle systems, so those added during
 * the wait are stopped too.
 */
#include "foundation/world/ParticlesOff.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"

namespace App {

void ParticlesOff::Start() { StartRoutine(StopLater()); }

Engine::Routine ParticlesOff::StopLater() {
    co_await Engine::WaitForSeconds(time);
    for (Engine::ParticleSystem* system : GetComponentsInChildren<Engine::ParticleSystem>()) system->Stop(false);
}

}  // namespace App

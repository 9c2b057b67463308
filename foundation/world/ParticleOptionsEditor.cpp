/*
 * Overrides two settings of the object's particle system once, at Start, so changes made to them
 * later stand. Without a particle system it does nothing.
 */
#include "foundation/world/ParticleOptionsEditor.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"

namespace App {

void ParticleOptionsEditor::Start() {
    particleSystem = GetComponent<Engine::ParticleSystem>();
    if (!particleSystem) return;
    particleSystem->Main().scalingMode = Engine::ParticleScalingMode::Hierarchy;
    particleSystem->Main().maxParticles = MaxParticles;
}

}  // namespace App

#pragma once

#include "platform/core/Component.h"

namespace Engine {
class ParticleSystem;
}

namespace App {

// Makes an effect scale with its hierarchy and caps it at 150 particles, whatever its own settings say.
class ParticleOptionsEditor : public Engine::Behaviour {
public:
    static constexpr int MaxParticles = 150;

    Engine::Ref<Engine::ParticleSystem> particleSystem;

    void Start() override;
};

}  // namespace App

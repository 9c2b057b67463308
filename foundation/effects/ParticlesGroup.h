#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class ParticleSystem;
}

namespace App::Particles {

// Plays, stops or clears every particle system under its object as one.
class ParticlesGroup : public Engine::Behaviour {
public:
    // Set each time the object is enabled, cleared by Play and Stop: a group switched on without being
    // played can be told apart (and stopped) by its user.
    bool Awaken() const { return awaken; }

    void Play();
    void Stop();
    void Clear();

    void OnCreate() override;
    void OnEnable() override;

private:
    void EnsureInitialized();

    std::vector<Engine::Ref<Engine::ParticleSystem>> systems;
    bool initialized = false;
    bool awaken = false;
};

}  // namespace App::Particles

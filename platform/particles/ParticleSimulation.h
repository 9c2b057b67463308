#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/WorldModule.h"
#include "platform/particles/ParticleSystem.h"

namespace Engine {

class World;

// Steps the enabled particle systems of a world at the end of each frame on game time: cycle and emission,
// motion, collision against the physics world (one line cast per particle along its step), ageing. Then,
// for systems that send collision messages, each object hit hears OnParticleCollision with the system's
// object, and the system's object hears it once per object hit.
class ParticleSimulation final : public WorldModule {
public:
    explicit ParticleSimulation(World& world);

    void EndOfFrame(float deltaTime) override;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    std::vector<ParticleSystem*> Systems() const;

private:
    void Advance(ParticleSystem& system, float dt);
    void Move(ParticleSystem& system, Particle& particle, float dt);
    void Deliver(ParticleSystem& system);

    std::vector<Ref<ParticleSystem>> systems;
};

}  // namespace Engine

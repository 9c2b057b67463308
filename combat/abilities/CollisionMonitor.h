#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace Engine {
class ParticleSystem;
}

namespace App::Abilities {

// Sits on a child of an ability (a falling sphere, a particle rain) and hands that child's physical and
// particle collisions to the ability, only for objects on the chosen layers.
class CollisionMonitor : public Engine::Behaviour {
public:
    using CollisionHandler = std::function<void(const Engine::Collision&)>;
    using ParticleCollisionHandler = std::function<void(Engine::GameObject&, Engine::ParticleSystem&)>;

    // Authored; copied into LayerMask when the monitor is created.
    int layerMask = 0;

    void OnCreate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnParticleCollision(Engine::GameObject& other) override;

    const CollisionHandler& Collision() const { return collisionHandler; }
    void SetCollision(CollisionHandler handler) { collisionHandler = std::move(handler); }
    const ParticleCollisionHandler& ParticleCollision() const { return particleCollisionHandler; }
    void SetParticleCollision(ParticleCollisionHandler handler) { particleCollisionHandler = std::move(handler); }
    int LayerMask() const { return mask; }
    void SetLayerMask(int value) { mask = value; }

private:
    bool OnMonitoredLayer(const Engine::GameObject& other) const;

    CollisionHandler collisionHandler;
    ParticleCollisionHandler particleCollisionHandler;
    int mask = 0;
    Engine::Ref<Engine::ParticleSystem> particle;
};

}  // namespace App::Abilities

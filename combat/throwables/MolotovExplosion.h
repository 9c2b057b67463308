#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/IResetable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace Engine

namespace App::Combat {

// A thrown molotov: it bursts on a hard impact or after its delay, sets fire to the people around it (drivers included)
// and damages the vehicles; the intact bottle then gives way to its fire. The pool hands it out intact again through
// ResetStates.
class MolotovExplosion : public Engine::Behaviour, public IResetable {
public:
    static constexpr float VehicleDamage = 150.0f;

    float explosionRadius = 10.0f;
    float explosionDelay = 3.0f;
    float minimalExplosionImpulse = 5.0f;
    Engine::Ref<Engine::GameObject> unbreakedObject;
    Engine::Ref<Engine::GameObject> explosionObject;
    // The thrower: the aggressor of the fire and the damage.
    Engine::Ref<Engine::GameObject> owner;

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    void Explode();
    void ResetStates() override;

private:
    // Each collider in reach counts on its own: an entity with three colliders in reach is handled three times.
    void HandleInReach(Engine::Collider& collider);

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Engine::Collider> _collider;
    DurationTimer explosionTimer;
};

}  // namespace App::Combat

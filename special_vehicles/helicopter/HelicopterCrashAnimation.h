#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class AudioSource;
class Rigidbody;
}  // namespace Engine

namespace App {
class Health;
}
namespace App::Vehicles {
class VehicleComponents;
class WreckDestroyer;
}  // namespace App::Vehicles

namespace App::Player {

class IExplosion;

// A helicopter's fall once its health is gone: gravity and a spin take over, the rotor burns, nobody can get in,
// and it explodes `explosionDelay` later or at the first hard impact, killing its pilot and leaving a wreck that
// removes itself 45 s later. It never returns to flying.
class HelicopterCrashAnimation : public Engine::Behaviour {
public:
    // An impact whose impulse per unit of mass is above this explodes the falling helicopter at once.
    static constexpr float HardImpact = 5.0f;
    static constexpr float SpinAcceleration = 100.0f;

    float rigidbodyDrag = 0.1f;
    float rigidbodyAngularDrag = 0.1f;
    float explosionDelay = 5.0f;
    Engine::Ref<Engine::GameObject> rotorFireGO;
    // The player's helicopter, held at cruising height by the shared ground collider, which its fall must
    // switch off. Set by the template: the helicopter is not tagged "Player", which belongs to the character.
    bool playersHelicopter = false;

    void OnCreate() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    bool Running() const { return running; }
    bool Exploded() const { return exploded; }

private:
    void StartFall();
    void Explode();

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<Health> health;
    Engine::Ref<IExplosion> explosion;
    Engine::Ref<Vehicles::VehicleComponents> vehicleComponents;
    Engine::Ref<Vehicles::WreckDestroyer> wreckDestroyer;
    DurationTimer explosionTimer;
    bool running = false;
    bool exploded = false;
};

}  // namespace App::Player

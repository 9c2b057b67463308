/*
 * Takes a helicopter whose health has run out through a fall to its explosion. Update polls the
 * health and starts the fall; after that, either the timer running out or a hard enough collision
 * leads to Explode, whichever comes first. The flag running keeps the fall from starting twice and
 * makes collisions count, and exploded lets the explosion happen only once.
 */
#include "special_vehicles/helicopter/HelicopterCrashAnimation.h"

#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/IExplosion.h"
#include "vehicles/AbstractVehicleDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/WreckDestroyer.h"

namespace App::Player {

void HelicopterCrashAnimation::OnCreate() {
    _rigidbody = GetComponent<Engine::Rigidbody>();
    audioSource = GetComponent<Engine::AudioSource>();
    health = GetComponentInChildren<Health>(true);
    explosion = GetComponent<IExplosion>();
    vehicleComponents = GetComponent<Vehicles::VehicleComponents>();
    // Its 45 s start with the explosion.
    wreckDestroyer = GetComponentInChildren<Vehicles::WreckDestroyer>(true);
    if (wreckDestroyer) wreckDestroyer->SetEnabled(false);
}

void HelicopterCrashAnimation::Update() {
    // Exactly 0: a helicopter at 1 % still flies.
    if (!running && health && health->GetCurrentHealth() == 0.0f) StartFall();
    if (explosionTimer.Done()) {
        // Stopped first, so that the timer does not come up as done again in the next frame.
        explosionTimer.Stop();
        Explode();
    }
}

void HelicopterCrashAnimation::StartFall() {
    running = true;
    // Below the cruising height there is no floor for the player's helicopter any more.
    if (playersHelicopter)
        if (Engine::GameObject* floor = ServiceLocator::GetGameObject(Tags::HeliGroundCollider)) floor->SetActive(false);
    if (rotorFireGO) rotorFireGO->SetActive(true);
    if (Engine::Rigidbody* body = _rigidbody.Get()) {
        // In flight the body has no gravity; from here on physics takes over, with gravity, the
        // drag of the fall and no constraints, so that it can drop and tumble.
        body->SetUseGravity(true);
        body->SetDrag(rigidbodyDrag);
        body->SetAngularDrag(rigidbodyAngularDrag);
        body->SetConstraints(Engine::RigidbodyConstraints::None);
        body->AddRelativeTorque(Transform().Up() * SpinAcceleration, Engine::ForceMode::Acceleration);
    }
    if (Vehicles::VehicleComponents* hub = vehicleComponents.Get())
        if (hub->handleTrigger) hub->handleTrigger->GameObject().SetActive(false);
    // The upper limit of the fall: it ends in an explosion after this delay even if nothing is hit
    // hard.
    explosionTimer.Run(explosionDelay);
}

void HelicopterCrashAnimation::OnCollisionEnter(const Engine::Collision& collision) {
    if (!running || exploded || !_rigidbody) return;
    // Impulse divided by mass is the change of speed, so the limit means the same for a light and
    // a heavy body: an impulse of 3000 on a mass of 1000 is a change of 3 units per second. A hit
    // of exactly HardImpact does not set it off.
    if (glm::length(collision.impulse) / _rigidbody->Mass() <= HardImpact) return;
    explosionTimer.Stop();
    Explode();
}

void HelicopterCrashAnimation::Explode() {
    if (exploded) return;
    exploded = true;
    // The pilot is put out of the seat first and then killed through his own Health; an empty
    // seat, or a pilot without that component, skips the kill but not the explosion.
    if (Vehicles::VehicleComponents* hub = vehicleComponents.Get())
        if (Vehicles::AbstractVehicleDriver* pilot = hub->KickOffCurrentDriver(true, false))
            if (auto* pilotHealth = pilot->GetComponent<Health>()) pilotHealth->Kill(0);
    if (explosion) explosion->Explode();
    if (wreckDestroyer) wreckDestroyer->SetEnabled(true);
    if (audioSource) audioSource->SetEnabled(false);
}

}  // namespace App::Player

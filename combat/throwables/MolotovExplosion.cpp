/*
 * Bursts a thrown molotov, either when its delay runs out or on a hard enough impact. Both ways
 * lead to Explode(), which handles each collider in the radius, then swaps the whole bottle for
 * the burning object and disables the component. ResetStates() reverses that swap so the same
 * object can be thrown again, and the new owner must be set after it.
 */
#include "combat/throwables/MolotovExplosion.h"

#include <glm/glm.hpp>

#include "combat/elements/DecalInstanced.h"
#include "combat/elements/HumanFireManager.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/VehicleComponents.h"

namespace App::Combat {

namespace {
// Accepts no person, since a vehicle may have nobody belonging to the collider that was hit.
void SetOnFire(Engine::GameObject* person, Engine::GameObject* owner) {
    if (!person) return;
    if (auto* fire = person->GetComponent<HumanFireManager>()) fire->StartFire(owner, false);
}
}  // namespace

void MolotovExplosion::OnCreate() {
    _rigidbody = GetComponent<Engine::Rigidbody>();
    _collider = GetComponent<Engine::Collider>();
}

// Every enabling starts the delay afresh, so a bottle that never hits anything hard still bursts.
void MolotovExplosion::OnEnable() { explosionTimer.Run(explosionDelay); }

void MolotovExplosion::Update() {
    if (explosionTimer.Done()) Explode();
}

void MolotovExplosion::OnCollisionEnter(const Engine::Collision& collision) {
    // The enabled check keeps a contact reported after the burst from setting it off a second
    // time.
    if (Enabled() && glm::length(collision.impulse) > minimalExplosionImpulse) Explode();
}

void MolotovExplosion::Explode() {
    for (Engine::Collider* collider : Engine::Physics::OverlapSphere(Transform().Position(), explosionRadius))
        HandleInReach(*collider);

    explosionTimer.Stop();
    // The burst bottle is frozen in place and stops blocking others, so the fire stays where it
    // landed.
    if (_rigidbody) _rigidbody->SetIsKinematic(true);
    if (_collider) _collider->SetIsTrigger(true);
    SetEnabled(false);
    if (unbreakedObject) unbreakedObject->SetActive(false);
    if (!explosionObject) return;
    // Shown first, so that the decals are lit on an active object.
    explosionObject->SetActive(true);
    for (DecalInstanced* decal : explosionObject->GetComponentsInChildren<DecalInstanced>(true)) decal->Ignition();
}

// People on foot are set alight directly. For anything with vehicle parts, only the person
// belonging to this collider burns, and the damage is kept for real vehicles.
void MolotovExplosion::HandleInReach(Engine::Collider& collider) {
    const WhoIsResult found = WhoIs::Resolve(collider, WhoIs::Masks().MolotovExplosion());
    if (found.IsEmpty()) return;
    Engine::GameObject& entity = *found.GameObject();
    const WhoIsEntities& kinds = WhoIs::Entities();
    if (found.Compare(kinds.RagdollablePlayer()) || found.Compare(kinds.RagdollableEnemy())) {
        SetOnFire(&entity, owner.Get());
        return;
    }
    auto* vehicle = entity.GetComponent<Vehicles::VehicleComponents>();
    if (!vehicle) return;
    SetOnFire(vehicle->GetPersonByCollider(&collider), owner.Get());
    // Bicycles, gyroboards and skateboards do not burn; only their riders do.
    if (!found.Compare(kinds.Vehicle())) return;
    if (auto* health = CustomKestruneExtensions::GetComponentSafe<Health>(entity))
        health->ApplyDamage(VehicleDamage, DamageTypes::Shot, owner.Get());
}

void MolotovExplosion::ResetStates() {
    if (_rigidbody) _rigidbody->SetIsKinematic(false);
    if (_collider) _collider->SetIsTrigger(false);
    SetEnabled(true);
    if (unbreakedObject) unbreakedObject->SetActive(true);
    if (explosionObject) explosionObject->SetActive(false);
    // Drops the last thrower, so a reused bottle cannot credit its fire to them.
    owner = nullptr;
}

}  // namespace App::Combat

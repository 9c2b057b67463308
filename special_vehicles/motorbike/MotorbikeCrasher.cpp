/*
 * Watches the bike's collisions and, when one is hard enough, has the vehicle hub drop its driver
 * and hands the ragdoll the velocity stored at the last physics step.
 */
#include "special_vehicles/motorbike/MotorbikeCrasher.h"

#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/RagdollHelper.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

void MotorbikeCrasher::OnCreate() {
    using Safe = CustomKestruneExtensions;
    components = Safe::GetComponentSafe<Vehicles::VehicleComponents>(*this);
    rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(*this);
}

// Before the physics step: a contact reported after it is measured against the velocity it interrupted.
void MotorbikeCrasher::FixedUpdate() {
    if (const Engine::Rigidbody* body = rigidbody.Get()) lastVelocity = body->Velocity();
}

void MotorbikeCrasher::OnCollisionEnter(const Engine::Collision& collision) {
    const glm::vec3 horizontal{collision.impulse.x, 0.0f, collision.impulse.z};
    const float strength = glm::length(horizontal);
    const bool againstVehicle = collision.gameObject && collision.gameObject->CompareTag(Tags::Vehicle);
    // Both limits are exclusive. With the default values an impulse of 4500 throws the rider off
    // against a vehicle but not against a wall.
    if (strength <= commonCrashImpulse && !(againstVehicle && strength > vehicleCrashImpulse)) return;

    Vehicles::VehicleComponents* hub = components.Get();
    Engine::Transform* rider = hub ? hub->driver.Get() : nullptr;
    // A bike without a rider ignores the crash.
    if (!rider) return;
    // Looked up before the kick, while the rider is at hand; the velocity is given only
    // afterwards, and a rider without this component is still thrown off.
    auto* ragdoll = CustomKestruneExtensions::GetComponentSafe<Player::RagdollHelper>(rider->GameObject());
    hub->KickOffCurrentDriver(false, false);
    if (ragdoll) ragdoll->SetRagdollVelocity(lastVelocity);
}

}  // namespace App::SpecialVehicles

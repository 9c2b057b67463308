/*
 * Casts a growing, sweeping ray from the nozzle while the attack button is held and acts on what
 * it meets. FixedUpdate passes the button to Control on each physics step while the tank is
 * active; Control lengthens the ray, casts it and, on a hit, runs Sweep and then Hit. Distance and
 * Pulse carry over between steps: releasing the button resets the reach but leaves the sweep where
 * it stopped.
 */
#include "special_vehicles/tank/AcidCannon.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "combat/elements/HumanFireManager.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "player/RagdollHelper.h"
#include "special_vehicles/TankManager.h"
#include "vehicles/VehicleComponents.h"

namespace App::Vehicles::Tank {

void AcidCannon::Start() {
    tankManager = GetComponentInParent<SpecialVehicles::TankManager>(true);
    Clear();
}

void AcidCannon::FixedUpdate() {
    if (tankManager && tankManager->Active) Control(InputUtils::TankMinigun.IsPressed());
}

void AcidCannon::Control(bool attackPressed) {
    if (!attackPressed) {
        Clear();
        Distance = 0.0f;
        return;
    }
    const float dt = Engine::Time::FixedDeltaTime();
    // A step of 0.02 s adds 0.16 m, so the default reach of 10 m takes 1.25 s of holding.
    Distance = std::min(Distance + dt * GrowthSpeed, MaxDistance);
    const Engine::Transform& nozzle = Transform();
    // Only the direction of this vector counts; the ray's length is Distance. With Pulse at 5, a
    // reach of 10 dips by about 23 degrees (5 against 12), a reach of 1 by about 59 (5 against 3).
    // A negative Pulse tilts the ray upward.
    const glm::vec3 aim = nozzle.Forward() * (Distance + AimBeyondReach) - nozzle.Up() * Pulse;
    if (debug && waterFlowObject) waterFlowObject->GameObject().SetActive(true);
    if (waterFlowParticles) waterFlowParticles->Play(true);
    Engine::RaycastHit hit;
    // A miss ends the step here, so Pulse keeps its value until something is hit.
    if (!Engine::Physics::Raycast(nozzle.Position(), glm::normalize(aim), hit, Distance, layerMask)) {
        StretchJet(Distance);
        return;
    }
    if (debug) StretchJet(hit.distance);
    Sweep(dt);
    if (hit.collider) Hit(*hit.collider);
}

void AcidCannon::Clear() {
    if (waterFlowObject) waterFlowObject->GameObject().SetActive(false);
    if (waterFlowParticles) waterFlowParticles->Stop(true);
}

void AcidCannon::StretchJet(float length) {
    if (!waterFlowObject) return;
    const glm::vec3 scale = waterFlowObject->LocalScale();
    waterFlowObject->SetLocalScale({scale.x, scale.y, length});
}

// The sweep turns at its limits and advances only while the spray hits something.
void AcidCannon::Sweep(float deltaTime) {
    // The limits are tested before the step, so Pulse can pass them slightly. At 0.8 per 0.02 s
    // step it climbs from -1 to about 5.4 in eight steps, then turns.
    if (Pulse <= MinPulse)
        PulseBool = false;
    else if (Pulse >= MaxPulse)
        PulseBool = true;
    Pulse += (PulseBool ? -1.0f : 1.0f) * deltaTime * PulseSpeed;
}

void AcidCannon::Hit(const Engine::Collider& collider) {
    const WhoIsResult found = WhoIs::Resolve(collider, WhoIs::Masks().Flamethrower());
    if (found.IsEmpty()) return;
    Engine::GameObject& root = *found.GameObject();
    if (found.Compare(WhoIs::Masks().AllRagdollableHumans())) {
        if (auto* fire = root.GetComponent<Combat::HumanFireManager>())
            fire->StartFire(tankManager ? tankManager->Owner.Get() : nullptr, true);
        return;
    }
    // A ragdoll part is dropped even if it also matches the vehicle mask; only a street vehicle
    // itself goes on.
    if (found.Compare(WhoIs::Entities().RagdollPart()) || !found.Compare(WhoIs::Masks().AllStreetVehicles())) return;
    ThrowOffRider(root);
}

// Hurt once, as he is thrown: the next steps find the vehicle without a rider.
void AcidCannon::ThrowOffRider(Engine::GameObject& vehicle) {
    auto* hub = vehicle.GetComponent<VehicleComponents>();
    if (!hub || !hub->driver) return;
    // Taken before the kick, which leaves the vehicle without a driver to ask. If the kick is
    // refused, the rider gets neither the push nor the damage.
    Engine::GameObject& rider = hub->driver->GameObject();
    if (!hub->KickOffCurrentDriver(false, false)) return;
    if (auto* ragdoll = rider.GetComponent<Player::RagdollHelper>())
        ragdoll->SetRagdollVelocity(Transform().Forward() * ThrowOffSpeed);
    if (auto* health = rider.GetComponent<Health>()) health->ApplyDamage(ThrowOffDamage, 0, nullptr);
}

}  // namespace App::Vehicles::Tank

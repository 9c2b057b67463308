/*
 * Turns a fire command into a jet that lengthens call by call, and turns the trigger contacts of
 * that jet into effects on what it touches. Control and Clear drive the length, the spray and the
 * visible object, while OnJetStay runs on the sensor's event and sorts contacts into vehicles,
 * people and street vehicles. The two halves share checkedCollisionTransforms. Shoot goes through
 * Control as well, and Update ends the jet when no further shot follows.
 */
#include "vehicles/firetruck/Cannon.h"

#include <algorithm>

#include "combat/elements/HumanFireManager.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/fire/FireManager.h"
#include "foundation/health/Health.h"
#include "foundation/physics/TriggerStaySensor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/RagdollHelper.h"
#include "vehicles/AbstractVehicleDriver.h"
#include "vehicles/VehicleComponents.h"

namespace App::Vehicles::Firetruck {

void Cannon::OnCreate() {
    triggerStaySensor = GetComponentInChildren<TriggerStaySensor>(true);
    // The handler captures a raw this, so OnDestroy has to remove it under the same owner pointer
    // before the cannon goes away.
    if (triggerStaySensor)
        triggerStaySensor->OnTriggerStayEvent.Add(this, [this](Engine::Collider& other) { OnJetStay(other); });
}

void Cannon::OnDestroy() {
    if (triggerStaySensor) triggerStaySensor->OnTriggerStayEvent.RemoveOwner(this);
}

void Cannon::Start() { Clear(); }

void Cannon::Control(bool attackPressed) {
    if (!attackPressed) {
        Clear();
        return;
    }
    // Resolve is handed this record of what the jet has already met; if it were not emptied here,
    // a target would be hit in one step and then no more.
    checkedCollisionTransforms.Clear();
    // From 0.5 m, a call of 0.02 s adds 0.16 m, so the default 10 m takes about 1.2 s of unbroken
    // firing. The length grows even when no waterFlowObject is set.
    distance = std::min(distance + Engine::Time::DeltaTime() * GrowthSpeed, MaxDistance);
    SetSprayPlaying(true);
    if (!waterFlowObject) return;
    waterFlowObject->GameObject().SetActive(true);
    const glm::vec3 scale = waterFlowObject->LocalScale();
    waterFlowObject->SetLocalScale({scale.x, scale.y, distance});
}

void Cannon::Clear() {
    distance = RestDistance;
    SetSprayPlaying(false);
    if (!waterFlowObject) return;
    waterFlowObject->GameObject().SetActive(false);
    const glm::vec3 scale = waterFlowObject->LocalScale();
    waterFlowObject->SetLocalScale({scale.x, scale.y, RestDistance});
}

void Cannon::SetSprayPlaying(bool playing) {
    if (!waterFlowParticles) return;
    if (playing)
        waterFlowParticles->Play(true);
    else
        waterFlowParticles->Stop(true);
}

void Cannon::FocusMissileOuterTo(const glm::vec3& target) { Transform().LookAt(target); }

void Cannon::Shoot() {
    // Each shot restarts the hold, so a controller that calls again within 0.1 s keeps one
    // unbroken, growing jet. Ammo is neither checked nor spent.
    fireCheckTimer = ShotHoldTime;
    isShooting = true;
    Control(true);
}

void Cannon::RegisterOnShot(const void* subscriber, Callback callback) {
    shotCallback.Add(subscriber, std::move(callback));
}

void Cannon::RegisterOnReload(const void* subscriber, Callback callback) {
    reloadCallback.Add(subscriber, std::move(callback));
}

// Once fired through IWeapon, every frame without a fresh shot within the hold time stops the jet.
void Cannon::Update() {
    if (fireCheckTimer < 0.0f) return;
    // Stopping at 0 keeps the timer apart from its negative never-fired state. With 0.04 s frames
    // it runs 0.1, 0.06, 0.02, 0, and the jet stops on the third frame.
    fireCheckTimer = std::max(fireCheckTimer - Engine::Time::DeltaTime(), 0.0f);
    if (fireCheckTimer > 0.0f) return;
    isShooting = false;
    Control(false);
}

// Each root counts once per physics step, however many of its colliders are in the jet.
void Cannon::OnJetStay(Engine::Collider& other) {
    const WhoIsResult found = WhoIs::Resolve(other, WhoIs::Masks().FiretruckWater(), &checkedCollisionTransforms);
    if (found.IsEmpty()) return;
    Engine::GameObject& root = *found.GameObject();
    if (found.Compare(WhoIs::Entities().Vehicle())) {
        if (throwingAcid) return;
        if (auto* fire = root.GetComponent<FireManager>()) fire->CoolDown(Engine::Time::FixedDeltaTime());
    } else if (found.Compare(WhoIs::Masks().AllRagdollableHumans())) {
        HitHuman(other, root);
    } else if (found.Compare(WhoIs::Masks().AllStreetVehicles())) {
        HitStreetVehicle(root);
    }
}

void Cannon::HitHuman(Engine::Collider& other, Engine::GameObject& human) {
    // Acid comes before the early returns below, so it also reaches someone already lying and a
    // player who is spared the knock.
    if (throwingAcid) SetOnAcid(human);
    // A lying body is only pushed: it gets no second knock-over and no water damage.
    if (other.GameObject().CompareTag(Tags::RagdollPart)) {
        if (Engine::Rigidbody* part = other.AttachedRigidbody()) part->AddForce(Transform().Forward() * RagdollPartForce);
        return;
    }
    // The return skips Hurt as well, so a spared player loses no health to the water.
    if (ignorePlayerRagdoll && human.CompareTag(Tags::Player)) return;
    KnockOver(human);
    if (!throwingAcid) Hurt(human);
}

void Cannon::HitStreetVehicle(Engine::GameObject& vehicle) {
    auto* hub = vehicle.GetComponent<VehicleComponents>();
    if (!hub || !hub->driver) return;
    // Taken before the kick-off, after which the hub may have no driver left to ask.
    Engine::GameObject& rider = hub->driver->GameObject();
    if (throwingAcid) SetOnAcid(rider);
    // A refused kick-off ends the hit here, without push or damage.
    if (!hub->KickOffCurrentDriver(false, false)) return;
    if (auto* ragdoll = rider.GetComponent<Player::RagdollHelper>())
        ragdoll->SetRagdollVelocity(Transform().Forward() * KnockSpeed);
    Hurt(rider);
}

void Cannon::KnockOver(Engine::GameObject& human) const {
    auto* ragdoll = human.GetComponent<Player::RagdollHelper>();
    if (!ragdoll) return;
    ragdoll->SetRagdolled(true);
    ragdoll->SetRagdollVelocity(Transform().Forward() * KnockSpeed);
}

void Cannon::Hurt(Engine::GameObject& human) const {
    if (auto* health = human.GetComponent<Health>())
        health->ApplyDamage(DamagePerSecond * Engine::Time::FixedDeltaTime(), DamageTypes::FiretruckWater, nullptr);
}

void Cannon::SetOnAcid(Engine::GameObject& human) const {
    if (auto* fire = human.GetComponent<Combat::HumanFireManager>()) fire->StartFire(nullptr, true);
}

}  // namespace App::Vehicles::Firetruck

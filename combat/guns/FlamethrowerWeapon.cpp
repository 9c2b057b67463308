/*
 * Burns fuel while trigger pulls keep arriving and turns it into a flame that heats people and
 * damages vehicles. Shoot only stamps the time; Update then tends the fuel, checks the stamp and
 * either sprays or shuts the flame down. Spraying switches on the flame collider, whose stay
 * events bring OnFlameStay the colliders to hurt. FixedUpdate empties the set of entities already
 * served, so each can be served again in the next step.
 */
#include "combat/guns/FlamethrowerWeapon.h"

#include <cmath>

#include "combat/elements/HumanFireManager.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/effects/ParticlesGroup.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/physics/TriggerStaySensor.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "vehicles/VehicleComponents.h"

namespace App::Combat {

namespace {
// A trigger stamped in the previous frame still counts: the frame times are summed in floating point, so "now minus one
// frame" can land a hair past the stamp.
constexpr float FrameTolerance = 1e-4f;
}  // namespace

void FlamethrowerWeapon::OnCreate() {
    audioSource = CustomKestruneExtensions::GetComponentSafe<Engine::AudioSource>(*this);
    if (flameCollider)
        flameCollider->OnTriggerStayEvent.Add(this, [this](Engine::Collider& other) { OnFlameStay(other); });
}

void FlamethrowerWeapon::OnDestroy() {
    // The handler captures this, so it must be removed before the weapon goes away.
    if (flameCollider) flameCollider->OnTriggerStayEvent.RemoveOwner(this);
}

void FlamethrowerWeapon::FocusMissileOuterTo(const glm::vec3& target) {
    if (flameOuter) flameOuter->LookAt(target);
}

void FlamethrowerWeapon::Shoot() { lastShootTime = Engine::Time::GameTime(); }

bool FlamethrowerWeapon::Shooting() const {
    // At time 10.00 with a 0.02 s frame the limit is 9.9799: a stamp of 9.98 still counts, one of
    // 9.96 doesn't. Shoot may therefore be called before or after Update within a frame.
    const float since = Engine::Time::GameTime() - Engine::Time::DeltaTime() - FrameTolerance;
    return lastShootTime >= since && ammo > 0.0f;
}

// Rounded to the nearest unit, so 0.4 units left read as 0 although the gun can still fire.
int FlamethrowerWeapon::GetAmmo() const { return static_cast<int>(std::lround(ammo)); }

void FlamethrowerWeapon::RegisterOnShot(const void* subscriber, Callback callback) {
    OnShot.Add(subscriber, std::move(callback));
}
void FlamethrowerWeapon::UnregisterOnShot(const void* subscriber) { OnShot.RemoveOwner(subscriber); }
void FlamethrowerWeapon::RegisterOnReload(const void* subscriber, Callback callback) {
    OnReload.Add(subscriber, std::move(callback));
}
void FlamethrowerWeapon::UnregisterOnReload(const void* subscriber) { OnReload.RemoveOwner(subscriber); }

void FlamethrowerWeapon::Update() {
    // Fuel comes first, so a reload that ends in this frame can be fired from at once.
    StepFuel();
    if (!Shooting()) {
        Cease();
        return;
    }
    // A full load lasts 100 / 16 = 6.25 s of firing.
    ammo -= AmmoDecreaseSpeed * Engine::Time::DeltaTime();
    if (ammo <= 0.0f) {
        // Set to exactly zero because StepFuel compares with zero to start a reload.
        ammo = 0.0f;
        return;
    }
    Spray();
}

void FlamethrowerWeapon::StepFuel() {
    if (infiniteAmmo) {
        ammo = FuelLoad;
    } else if (ammo == 0.0f && !reloadTimer.Running() && ammoReserve > 0) {
        reloadTimer.Run(ReloadDuration);
        if (audioSource) {
            audioSource->Stop();
            if (reloadClip) audioSource->PlayOneShot(reloadClip);
        }
        OnReload.Raise();
    }
    if (reloadTimer.Done()) {
        // Stopping the timer lets the next empty load start a reload of its own.
        reloadTimer.Stop();
        // The reserve is tested again because SetAmmoReserve can change it during the reload. A
        // reserve of 2 becomes 1 with a full load.
        if (ammoReserve > 0) {
            ammo = FuelLoad;
            --ammoReserve;
        }
    }
}

void FlamethrowerWeapon::Spray() {
    // Started only when nothing is playing, or the clip would begin again every frame.
    if (audioSource && fireClip && !audioSource->IsPlaying()) {
        audioSource->SetClip(fireClip);
        audioSource->SetLoop(true);
        audioSource->Play();
    }
    if (flameCollider) flameCollider->GameObject().SetActive(true);
    if (flameParticles) flameParticles->Play();
    if (!flameOuter) return;
    float length = maxDistance;
    Engine::RaycastHit hit;
    // The ray is shorter by the overlap, so adding it back never exceeds maxDistance. With the
    // defaults the ray is 14.8 long, and an obstacle at 6 gives a flame of 6.2.
    if (testRaycast && Engine::Physics::Raycast(flameOuter->Position(), flameOuter->Forward(), hit,
                                                maxDistance - FlameOverlap, layerMask))
        length = glm::distance(flameOuter->Position(), hit.point) + FlameOverlap;
    const glm::vec3 scale = flameOuter->LocalScale();
    flameOuter->SetLocalScale({scale.x, scale.y, length});
}

void FlamethrowerWeapon::Cease() {
    if (flameParticles) flameParticles->Stop();
    if (flameCollider) flameCollider->GameObject().SetActive(false);
    // This runs on every idle frame, so without the timer test it would cut off the reload sound.
    if (audioSource && !reloadTimer.Running()) audioSource->Stop();
}

void FlamethrowerWeapon::FixedUpdate() { checkedFlameTransforms.Clear(); }

// Each entity pays once per physics step however many of its colliders are in the flame; a driver counts as a person of
// his own, reached through the vehicle's driver collider whichever collider the step met first.
void FlamethrowerWeapon::OnFlameStay(Engine::Collider& other) {
    // The set isn't passed to Resolve: a vehicle already served must still be found, so that its
    // driver can be reached below.
    const WhoIsResult found = WhoIs::Resolve(other, WhoIs::Masks().Flamethrower());
    if (found.IsEmpty()) return;
    const float step = Engine::Time::FixedDeltaTime();
    const WhoIsEntities& kinds = WhoIs::Entities();
    if (found.Compare(kinds.RagdollablePlayer()) || found.Compare(kinds.RagdollableEnemy())) {
        if (checkedFlameTransforms.Add(found.Transform())) Heat(found.GameObject(), step);
        return;
    }
    Engine::GameObject& vehicle = *found.GameObject();
    if (checkedFlameTransforms.Add(found.Transform()))
        if (auto* health = vehicle.GetComponent<Health>())
            health->ApplyDamage(step * VehicleDamagePerSec, 0, owner.Get());
    auto* components = vehicle.GetComponent<Vehicles::VehicleComponents>();
    Engine::GameObject* driver = components ? components->GetPersonByCollider(&other) : nullptr;
    if (driver && checkedFlameTransforms.Add(&driver->Transform())) Heat(driver, step);
}

void FlamethrowerWeapon::Heat(Engine::GameObject* person, float step) const {
    // Rates are per second and scaled by the step: at 0.02 s a person gains 0.028 heat, and a
    // vehicle takes 2 damage above.
    if (auto* fire = person ? person->GetComponent<HumanFireManager>() : nullptr)
        fire->Heat(step * HumanHeatSpeed, owner.Get());
}

}  // namespace App::Combat

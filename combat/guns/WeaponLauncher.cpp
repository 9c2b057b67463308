/*
 * Turns trigger pulls into shots and keeps a gun's clip, target lock and crosshair. Shoot checks
 * ammo and timing, aims a ray, then spawns the flash, projectiles, shell and sound before it tells
 * its subscribers. Update runs the slower side while the launcher is active: barrel spin, seeking,
 * lock checks and reloading. The two meet in shared state: the ray's aimed object guides Seek, the
 * resulting lock is handed to the next projectiles, and an emptied clip makes Update start a
 * reload. OnGui draws from that same state.
 */
#include "combat/guns/WeaponLauncher.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "ai/SmartPooler.h"
#include "combat/guns/DamageBase.h"
#include "combat/guns/RayShoot.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tags.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Texture.h"
#include "platform/ui/ImmediateGui.h"

namespace App::Combat {

void WeaponLauncher::OnCreate() {
    smartPooler = ServiceLocator::Get<AI::SmartPooler>();
    shootAnimHash = Engine::Animator::StringToHash("shoot");
}

void WeaponLauncher::Start() {
    if (!Owner()) SetOwner(&Transform().Root().GameObject());
    if (!audioSource) {
        audioSource = GetComponent<Engine::AudioSource>();
        if (!audioSource) audioSource = GameObject().AddComponent<Engine::AudioSource>();
    }
}

void WeaponLauncher::SetMissile(std::shared_ptr<Engine::Template> value, std::string tag) {
    missile = std::move(value);
    missileTag = std::move(tag);
}

void WeaponLauncher::SetWeaponAnimator(Engine::Animator* value) { weaponAnimator = value; }

void WeaponLauncher::SetCurrentCamera(Engine::Camera* value) { currentCamera = value; }

void WeaponLauncher::FocusMissileOuterTo(const glm::vec3& target) {
    if (missileOuter.empty()) return;
    if (auto* outer = missileOuter[static_cast<std::size_t>(currentOuter)].Get()) outer->LookAt(target);
}

void WeaponLauncher::RegisterOnShot(const void* subscriber, Callback callback) {
    OnShot.Add(subscriber, std::move(callback));
}
void WeaponLauncher::UnregisterOnShot(const void* subscriber) { OnShot.RemoveOwner(subscriber); }
void WeaponLauncher::RegisterOnReload(const void* subscriber, Callback callback) {
    OnReload.Add(subscriber, std::move(callback));
}
void WeaponLauncher::UnregisterOnReload(const void* subscriber) { OnReload.RemoveOwner(subscriber); }

void WeaponLauncher::Update() {
    if (!currentCamera) {
        currentCamera = Engine::Camera::Main();
        if (!currentCamera) {
            auto cameras = Engine::Camera::AllCameras();
            if (!cameras.empty()) currentCamera = cameras.front();
        }
    }
    // An inactive launcher neither seeks nor reloads; since reloading compares game times, one
    // begun earlier may finish in the first active frame.
    if (!onActive) {
        SetShootAnimation(false);
        return;
    }
    float dt = Engine::Time::DeltaTime();
    if (auto* spinning = TorqueObject()) {
        spinning->Transform().Rotate(torqueTemp * dt);
        // The spin fades by the share dt of what is left: at 0.02 seconds per frame, 300 degrees
        // per second drops to 294.
        torqueTemp = glm::mix(torqueTemp, glm::vec3(0.0f), dt);
    }
    if (seeker) Seek();
    CheckLock();
    Reload();
    // Undoes the flag a shot raised, so it lasts at most until the next Update unless another shot
    // follows.
    SetShootAnimation(false);
}

void WeaponLauncher::Seek() {
    const float now = Engine::Time::GameTime();
    const glm::vec3 position = Transform().Position();
    const glm::vec3 forward = Transform().Forward();
    // timetolockcount is the time of the last unlock, so a lost lock isn't replaced until
    // timeToLock has passed.
    const bool lockAllowed = now > timetolockcount + timeToLock;
    for (const std::string& tag : TargetTag()) {
        auto objects = ServiceLocator::GetGameObjects(tag);
        if (objects.empty()) continue;
        // The object under the last shot's ray goes before the nearest one. While it is alive and
        // has this tag, the search is skipped, even when it is too far away or the delay is still
        // running.
        if (auto* aimed = aimObject.Get(); aimed && aimed->Tag() == tag && IsLivingTarget(*aimed)) {
            if (glm::distance(aimed->Transform().Position(), position) < distanceLock && lockAllowed)
                lockedTarget = aimed;
            continue;
        }
        if (!lockAllowed) continue;
        Engine::GameObject* nearest = nullptr;
        float nearestDistance = std::numeric_limits<float>::max();
        for (auto* object : objects) {
            if (!IsLivingTarget(*object)) continue;
            glm::vec3 offset = object->Transform().Position() - position;
            float distance = glm::length(offset);
            // Dividing by the distance gives a unit direction, so the dot product is the cosine of
            // the angle off the forward; the zero test before it prevents a division by zero.
            if (distance <= 0.0f || glm::dot(offset / distance, forward) < aimDirection) continue;
            if (distance < distanceLock && distance < nearestDistance) {
                nearest = object;
                nearestDistance = distance;
            }
        }
        // Tags are walked in order and each find overwrites the last, so a later tag wins over an
        // earlier one, whatever the distances.
        if (nearest) lockedTarget = nearest;
    }
}

void WeaponLauncher::CheckLock() {
    auto* locked = lockedTarget.Get();
    if (!locked) return;
    if (!IsLivingTarget(*locked)) {
        Unlock();
        return;
    }
    glm::vec3 offset = locked->Transform().Position() - Transform().Position();
    float distance = glm::length(offset);
    float facing = distance > 0.0f ? glm::dot(offset / distance, Transform().Forward()) : 0.0f;
    if (distance > distanceLock || facing <= aimDirection) Unlock();
}

void WeaponLauncher::Unlock() {
    // Restarts the lock delay even when nothing was locked, so repeated calls hold off a new lock.
    timetolockcount = Engine::Time::GameTime();
    lockedTarget = nullptr;
}

void WeaponLauncher::Reload() {
    const float now = Engine::Time::GameTime();
    if (reloading) {
        reloadingProcess = (reloadTimeTemp + reloadTime - now) / reloadTime;
        if (now >= reloadTimeTemp + reloadTime) {
            reloading = false;
            PlayOnce(soundReloaded);
            // With ammoMax 30 and 12 in reserve, 12 are loaded and the reserve drops to 0.
            int loaded = std::min(ammoMax, ammoReserve);
            ammo = loaded;
            ammoReserve -= loaded;
        }
        return;
    }
    if (ammo > 0) return;
    // An empty gun gives up its lock; with no reserve either, that repeats each frame and keeps
    // the delay from running out.
    Unlock();
    if (ammoReserve < 1) return;
    reloading = true;
    reloadTimeTemp = now;
    PlayOnce(soundReloading);
    // Subscribers hear of the start of the reload; the rounds arrive reloadTime later.
    OnReload.Raise();
}

void WeaponLauncher::Shoot() {
    // One round is put in so that the decrement below ends at 0 instead of going negative.
    if (infinityAmmo)
        ammo = 1;
    else if (ammo < 1)
        return;
    const float now = Engine::Time::GameTime();
    if (!(now > nextFireTime + fireRate)) return;
    // Refreshes aimPoint and aimObject for the crosshair and Seek; the projectiles don't take
    // their direction from it.
    RayAiming();
    nextFireTime = now;
    torqueTemp = TorqueSpeedAxis();
    --ammo;

    glm::vec3 position = Transform().Position();
    glm::quat rotation = Transform().Rotation();
    glm::vec3 forward = Transform().Forward();
    Engine::Transform* outerInTurn = nullptr;
    if (!missileOuter.empty()) {
        if (auto* used = missileOuter[static_cast<std::size_t>(currentOuter)].Get()) {
            position = used->Position();
            rotation = used->Rotation();
        }
        // Successive shots use the muzzles in turn: with three, the index runs 0, 1, 2 and back to
        // 0.
        currentOuter = (currentOuter + 1) % static_cast<int>(missileOuter.size());
        outerInTurn = missileOuter[static_cast<std::size_t>(currentOuter)].Get();
        if (outerInTurn) forward = outerInTurn->Forward();
    }

    if (muzzle && smartPooler) {
        AI::Poolable* poolable = nullptr;
        if (auto* flash = smartPooler->Pop(*muzzle, poolable, position, rotation)) {
            flash->Transform().SetParent(&Transform());
            if (poolable && poolable->IsNew()) poolable->UpdatePushTime(muzzleLifeTime);
            if (outerInTurn) flash->Transform().SetParent(outerInTurn);
        }
    }
    if (missile && smartPooler)
        for (int i = 0; i < numBullet; ++i) SpawnProjectile(i, position, rotation, forward);
    if (shell) EjectShell();
    if (!soundGun.empty() && audioSource)
        PlayOnce(soundGun[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(soundGun.size())))]);

    nextFireTime += fireRate;
    // Raised after the ammo count drops and the projectiles are spawned, so a subscriber that
    // reads the ammo sees the new count.
    OnShot.Raise();
    SetShootAnimation(true);
}

void WeaponLauncher::SpawnProjectile(int index, const glm::vec3& position, const glm::quat& rotation,
                                     const glm::vec3& forward) {
    glm::vec3 spreadOffset(Engine::Random::Range(-spread, spread), Engine::Random::Range(-spread, spread),
                           Engine::Random::Range(-spread, spread));
    // Each axis shifts by at most spread / 100: a spread of 5 adds up to 0.05 to a unit forward.
    // The result is not normalized, so the spread also varies the force below slightly.
    glm::vec3 direction = forward + spreadOffset / 100.0f;
    auto* projectile = smartPooler->Pop(*missile, position, rotation);
    if (!projectile) return;
    if (auto* payload = projectile->GetComponent<DamageBase>()) {
        // Owner, tags and pooler go in before ForceUpdate, because the ray hits and deals damage
        // within that call.
        payload->SetSmartPooler(smartPooler.Get());
        payload->SetOwner(Owner());
        payload->SetTargetTag(TargetTag());
        payload->SetIgnoreTag(IgnoreTag());
        // With a density of 3, projectiles 0, 3 and 6 show impact particles; the lower bound of 1
        // avoids a modulo by zero.
        payload->SetEmitImpactParticles(index % std::max(1, impactParticlesDensity) == 0);
        // The ray leaves along the spawn rotation, before the spread turns the projectile.
        if (typeid(*payload) == typeid(RayShoot)) static_cast<RayShoot*>(payload)->ForceUpdate();
    }
    if (auto* mover = projectile->GetComponent<WeaponBase>()) {
        mover->SetOwner(Owner());
        // With no lock this passes null, which also clears a target left from the instance's
        // earlier use.
        mover->SetTarget(lockedTarget.Get());
        mover->SetTargetTag(TargetTag());
        mover->SetIgnoreTag(IgnoreTag());
    }
    projectile->Transform().SetForward(direction);
    auto* body = projectile->GetComponent<Engine::Rigidbody>();
    if (RigidbodyProjectile() && body) {
        // Starting from the owner's velocity keeps a shot from a moving vehicle in step with it;
        // the force adds to that.
        if (auto* owner = Owner())
            if (auto* ownerBody = owner->GetComponent<Engine::Rigidbody>()) body->SetVelocity(ownerBody->Velocity());
        body->AddForce(direction * forceShoot);
    }
}

void WeaponLauncher::EjectShell() {
    Engine::Transform* exit = &Transform();
    // currentOuter counts muzzles, so the remainder maps it to the shell exits: index 3 with two
    // exits uses exit 1. An empty slot falls back to the launcher's own transform.
    if (!shellOuter.empty())
        if (auto* outer = shellOuter[static_cast<std::size_t>(currentOuter) % shellOuter.size()].Get()) exit = outer;
    auto* ejected = Engine::Instantiate(*shell, exit->Position(), Engine::Random::RotationUniform());
    if (!ejected) return;
    Engine::World::Current().Destroy(ejected, shellLifeTime);
    if (auto* body = ejected->GetComponent<Engine::Rigidbody>())
        body->AddForce(exit->Forward() * static_cast<float>(shellOutForce));
}

void WeaponLauncher::PlayOnce(const Clip& clip) {
    if (clip && audioSource) audioSource->PlayOneShot(clip);
}

void WeaponLauncher::SetShootAnimation(bool value) {
    if (auto* animator = weaponAnimator.Get()) animator->SetBool(shootAnimHash, value);
}

void WeaponLauncher::RayAiming() {
    glm::vec3 origin = Transform().Position();
    glm::vec3 direction = Transform().Forward();
    if (onScreenAiming) {
        auto* camera = currentCamera.Get();
        if (!camera) return;
        glm::vec2 pointer = Engine::Input::MousePosition();
        Engine::Ray ray = camera->ScreenPointToRay(glm::vec3(pointer, 0.0f));
        origin = ray.origin;
        direction = ray.direction;
    }
    const float reach = static_cast<float>(maxAimRange);
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(origin, direction, hit, reach, Engine::LayerMask::DefaultRaycastLayers)) {
        // A ray that meets one of the gun's own projectiles, known by missileTag, must not aim at
        // it, so the earlier aim stands.
        if (missile && hit.collider->GameObject().Tag() != missileTag) {
            aimPoint = hit.point;
            aimObject = &hit.collider->GameObject();
        }
        return;
    }
    aimPoint = origin + direction * reach;
    aimObject = nullptr;
}

// Applies the same reach and angle limits as the nearest-target search in Seek, so the marked
// objects are the ones it may pick.
bool WeaponLauncher::InLockCone(const Engine::GameObject& object) const {
    if (!IsLivingTarget(object)) return false;
    glm::vec3 offset = object.Transform().Position() - Transform().Position();
    float distance = glm::length(offset);
    return distance > 0.0f && glm::dot(offset / distance, Transform().Forward()) >= aimDirection &&
           distance < distanceLock;
}

void WeaponLauncher::OnGui() {
    if (!onActive) return;
    if (seeker) {
        if (auto* locked = lockedTarget.Get()) DrawTargetLockon(locked->Transform(), true);
        for (const std::string& tag : TargetTag())
            for (auto* object : ServiceLocator::GetGameObjects(tag))
                if (InLockCone(*object)) DrawTargetLockon(object->Transform(), false);
    }
    DrawCrosshair();
}

void WeaponLauncher::DrawCrosshair() {
    auto* camera = currentCamera.Get();
    if (!showCrosshair || !camera) return;
    // Glides a fifth of the remaining way per call: 100 pixels off becomes 80, then 64.
    crosshairPos += (camera->WorldToScreenPoint(aimPoint) - crosshairPos) / 5.0f;
    if (!crosshairTexture) return;
    float width = static_cast<float>(crosshairTexture->Width());
    float height = static_cast<float>(crosshairTexture->Height());
    // Screen points count up from the bottom and the GUI counts down from the top: at height 1080,
    // y 200 becomes 880.
    float screenY = static_cast<float>(Engine::Screen::Height()) - crosshairPos.y;
    Engine::ImmediateGui::DrawTexture({crosshairPos.x - width / 2.0f, screenY - height / 2.0f, width, height},
                                      crosshairTexture);
}

void WeaponLauncher::DrawTargetLockon(const Engine::Transform& aim, bool locked) {
    auto* camera = currentCamera.Get();
    if (!showHUD || !camera) return;
    glm::vec3 offset = aim.Position() - Transform().Position();
    float distance = glm::length(offset);
    // A dot product of 0.5 means 60 degrees: targets at that angle or farther off the launcher's
    // forward get no mark.
    if (distance <= 0.0f || glm::dot(offset / distance, Transform().Forward()) <= 0.5f) return;
    glm::vec3 screen = camera->WorldToScreenPoint(aim.Position());
    float screenY = static_cast<float>(Engine::Screen::Height()) - screen.y;
    const Textures& mark = locked ? targetLockedTexture : targetLockOnTexture;
    if (mark) {
        float width = static_cast<float>(mark->Width());
        float height = static_cast<float>(mark->Height());
        Engine::ImmediateGui::DrawTexture({screen.x - width / 2.0f, screenY - height / 2.0f, width, height}, mark);
    }
    if (locked)
        Engine::ImmediateGui::Label({screen.x + 40.0f, screenY, 200.0f, 30.0f},
                                    aim.GameObject().Name() + " " +
                                        std::to_string(static_cast<long long>(std::floor(distance))) + "m.");
}

}  // namespace App::Combat

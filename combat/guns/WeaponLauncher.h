#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "combat/guns/IWeapon.h"
#include "combat/guns/WeaponBase.h"
#include "platform/core/Event.h"
#include "platform/core/Template.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class Camera;
class Texture;
}  // namespace Engine

namespace App::AI {
class SmartPooler;
}

namespace App::Combat {

// A gun that fires pooled projectiles or hit-scan rays from its launch points. It keeps a clip and a
// reserve and reloads by itself, may lock on to targets, ejects shells, flashes, sounds, and can draw a
// crosshair and lock-on marks. Reloading, seeking and the marks run only while it is the active launcher.
class WeaponLauncher : public WeaponBase, public IWeapon {
public:
    using Textures = std::shared_ptr<Engine::Texture>;
    using Clip = std::shared_ptr<Engine::AudioClip>;

    Engine::Event<> OnShot;
    Engine::Event<> OnReload;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnGui() override;

    // IWeapon
    float Range() const override { return range; }
    Engine::GameObject& GetGameObject() const override { return GameObject(); }
    GunType GetGunType() const override { return gunType; }
    bool IsAutomat() const override { return isAutomat; }
    void FocusMissileOuterTo(const glm::vec3& target) override;
    void Shoot() override;
    Engine::Transform* GetLeftHandPosition() const override { return leftHandPosition.Get(); }
    void RegisterOnShot(const void* subscriber, Callback callback) override;
    void UnregisterOnShot(const void* subscriber) override;
    void RegisterOnReload(const void* subscriber, Callback callback) override;
    void UnregisterOnReload(const void* subscriber) override;
    int GetAmmo() const override { return ammo; }
    void SetAmmo(int value) override { ammo = value; }
    void SetAmmoReserve(int value) override { ammoReserve = value; }
    int GetAmmoReserve() const override { return ammoReserve; }
    int GetAmmoCommonReserve() const override { return ammoCommonReserve; }
    std::string GetGunName() const override { return gunName; }
    bool Shooting() const override { return false; }
    void SetOwner(Engine::GameObject* owner) override { WeaponBase::SetOwner(owner); }

    void SetRange(float value) { range = value; }
    void SetGunName(std::string value) { gunName = std::move(value); }
    void SetGunType(GunType value) { gunType = value; }
    void SetIsAutomat(bool value) { isAutomat = value; }
    void SetLeftHandPosition(Engine::Transform* value) { leftHandPosition = value; }
    // Of the projectiles of one shot, only every n-th shows hard-surface impact effects.
    int ImpactParticlesDensity() const { return impactParticlesDensity; }
    void SetImpactParticlesDensity(int value) { impactParticlesDensity = value; }
    bool OnActive() const { return onActive; }
    void SetOnActive(bool value) { onActive = value; }
    // Aim by a ray from the camera through the pointer instead of along the launcher.
    bool OnScreenAiming() const { return onScreenAiming; }
    void SetOnScreenAiming(bool value) { onScreenAiming = value; }
    // Launch points, used in turn.
    const std::vector<Engine::Ref<Engine::Transform>>& MissileOuter() const { return missileOuter; }
    void SetMissileOuter(std::vector<Engine::Ref<Engine::Transform>> value) { missileOuter = std::move(value); }
    const std::shared_ptr<Engine::Template>& Missile() const { return missile; }
    // A template shows its tag only once built, so the tag its projectiles carry is given with it; the aiming
    // ray looks through objects with that tag.
    void SetMissile(std::shared_ptr<Engine::Template> value, std::string tag = "Untagged");
    const std::string& MissileTag() const { return missileTag; }
    // Seconds; successive shots are more than twice this apart.
    float FireRate() const { return fireRate; }
    void SetFireRate(float value) { fireRate = value; }
    float Spread() const { return spread; }
    void SetSpread(float value) { spread = value; }
    float ForceShoot() const { return forceShoot; }
    void SetForceShoot(float value) { forceShoot = value; }
    int NumBullet() const { return numBullet; }
    void SetNumBullet(int value) { numBullet = value; }
    void SetAmmoCommonReserve(int value) { ammoCommonReserve = value; }
    int AmmoMax() const { return ammoMax; }
    void SetAmmoMax(int value) { ammoMax = value; }
    bool InfinityAmmo() const { return infinityAmmo; }
    void SetInfinityAmmo(bool value) { infinityAmmo = value; }
    float ReloadTime() const { return reloadTime; }
    void SetReloadTime(float value) { reloadTime = value; }
    bool ShowHUD() const { return showHUD; }
    void SetShowHUD(bool value) { showHUD = value; }
    int MaxAimRange() const { return maxAimRange; }
    void SetMaxAimRange(int value) { maxAimRange = value; }
    bool ShowCrosshair() const { return showCrosshair; }
    void SetShowCrosshair(bool value) { showCrosshair = value; }
    void SetCrosshairTexture(Textures value) { crosshairTexture = std::move(value); }
    void SetTargetLockOnTexture(Textures value) { targetLockOnTexture = std::move(value); }
    void SetTargetLockedTexture(Textures value) { targetLockedTexture = std::move(value); }
    float DistanceLock() const { return distanceLock; }
    void SetDistanceLock(float value) { distanceLock = value; }
    // Seconds after the last unlock before a new lock.
    float TimeToLock() const { return timeToLock; }
    void SetTimeToLock(float value) { timeToLock = value; }
    // Lock-on cone: the least dot product of the forward and the direction to the target.
    float AimDirection() const { return aimDirection; }
    void SetAimDirection(float value) { aimDirection = value; }
    bool Seeker() const { return seeker; }
    void SetSeeker(bool value) { seeker = value; }
    void SetShell(std::shared_ptr<Engine::Template> value) { shell = std::move(value); }
    void SetShellLifeTime(float value) { shellLifeTime = value; }
    // Shell exits, indexed with the launch points' turn, so there are at least as many.
    void SetShellOuter(std::vector<Engine::Ref<Engine::Transform>> value) { shellOuter = std::move(value); }
    void SetShellOutForce(int value) { shellOutForce = value; }
    void SetMuzzle(std::shared_ptr<Engine::Template> value) { muzzle = std::move(value); }
    void SetMuzzleLifeTime(float value) { muzzleLifeTime = value; }
    void SetSoundGun(std::vector<Clip> value) { soundGun = std::move(value); }
    void SetSoundReloading(Clip value) { soundReloading = std::move(value); }
    void SetSoundReloaded(Clip value) { soundReloaded = std::move(value); }
    void SetWeaponAnimator(Engine::Animator* value);
    // The locked target.
    Engine::GameObject* LockedTarget() const { return lockedTarget.Get(); }
    bool Reloading() const { return reloading; }
    // The remaining fraction of the running reload, 1 down to 0.
    float ReloadingProcess() const { return reloadingProcess; }
    // Where and on what the last aiming ray ended.
    const glm::vec3& AimPoint() const { return aimPoint; }
    Engine::GameObject* AimObject() const { return aimObject.Get(); }
    Engine::Camera* CurrentCamera() const { return currentCamera.Get(); }
    void SetCurrentCamera(Engine::Camera* value);
    Engine::AudioSource* GetAudioSource() const { return audioSource.Get(); }

private:
    void RayAiming();
    void Unlock();
    void SetShootAnimation(bool value);
    void Seek();
    void CheckLock();
    void Reload();
    void SpawnProjectile(int index, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& forward);
    void EjectShell();
    void PlayOnce(const Clip& clip);
    // A living object in the lock-on cone within the lock distance.
    bool InLockCone(const Engine::GameObject& object) const;
    void DrawCrosshair();
    void DrawTargetLockon(const Engine::Transform& aim, bool locked);

    std::string gunName;
    GunType gunType = GunType::Unknown;
    bool isAutomat = false;
    Engine::Ref<Engine::Transform> leftHandPosition;
    int impactParticlesDensity = 1;
    bool onActive = false;
    bool onScreenAiming = false;
    std::vector<Engine::Ref<Engine::Transform>> missileOuter;
    std::shared_ptr<Engine::Template> missile;
    std::string missileTag = "Untagged";
    float fireRate = 0.1f;
    float spread = 1.0f;
    float forceShoot = 8000.0f;
    int numBullet = 1;
    int ammoCommonReserve = 20;
    int ammoReserve = 20;
    int ammo = 10;
    int ammoMax = 10;
    bool infinityAmmo = false;
    float reloadTime = 1.0f;
    bool showHUD = true;
    int maxAimRange = 10000;
    bool showCrosshair = false;
    Textures crosshairTexture;
    Textures targetLockOnTexture;
    Textures targetLockedTexture;
    float distanceLock = 200.0f;
    float timeToLock = 2.0f;
    float aimDirection = 0.8f;
    bool seeker = false;
    std::shared_ptr<Engine::Template> shell;
    float shellLifeTime = 4.0f;
    std::vector<Engine::Ref<Engine::Transform>> shellOuter;
    int shellOutForce = 300;
    std::shared_ptr<Engine::Template> muzzle;
    float muzzleLifeTime = 2.0f;
    std::vector<Clip> soundGun;
    Clip soundReloading;
    Clip soundReloaded;
    Engine::Ref<Engine::Animator> weaponAnimator;
    float range = 0.0f;
    float timetolockcount = 0.0f;
    float nextFireTime = 0.0f;
    Engine::Ref<Engine::GameObject> lockedTarget;
    glm::vec3 torqueTemp{0.0f};
    float reloadTimeTemp = 0.0f;
    Engine::Ref<Engine::AudioSource> audioSource;
    bool reloading = false;
    float reloadingProcess = 0.0f;
    Engine::Ref<AI::SmartPooler> smartPooler;
    int shootAnimHash = 0;
    glm::vec3 aimPoint{0.0f};
    Engine::Ref<Engine::GameObject> aimObject;
    Engine::Ref<Engine::Camera> currentCamera;
    glm::vec3 crosshairPos{0.0f};
    int currentOuter = 0;
};

}  // namespace App::Combat

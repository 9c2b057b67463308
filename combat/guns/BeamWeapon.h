#pragma once

#include <memory>
#include <string>

#include "combat/guns/IWeapon.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace App::Combat {

// A continuous gun whose beam object is on while the trigger is held and goes off a moment after the last pull; what
// the beam does to what it touches is up to the beam object's own components. It never runs dry.
class BeamWeapon : public Engine::Behaviour, public IWeapon {
public:
    // How long one trigger pull keeps the beam on.
    static constexpr float OnTime = 0.1f;

    std::string gunName;
    int commonAmmoReserves = 10;
    std::shared_ptr<Engine::AudioClip> ActivatedSound;
    std::shared_ptr<Engine::AudioClip> DeactivatedSound;
    Engine::Ref<Engine::Transform> leftHandPosition;
    Engine::Ref<Engine::GameObject> beam;
    float range = 0.0f;

    void OnCreate() override;
    void Update() override;

    void Attack();
    void StopAttack();
    bool IsActive() const { return isActive; }

    float Range() const override { return range; }
    Engine::GameObject& GetGameObject() const override { return const_cast<Engine::GameObject&>(GameObject()); }
    GunType GetGunType() const override { return GunType::Beam; }
    bool IsAutomat() const override { return true; }
    void FocusMissileOuterTo(const glm::vec3& target) override;
    void Shoot() override { Attack(); }
    Engine::Transform* GetLeftHandPosition() const override;
    // The beam has no shots or reloads to tell of: the callbacks are kept and never called.
    void RegisterOnShot(const void*, Callback callback) override { shotCallback = std::move(callback); }
    void UnregisterOnShot(const void*) override { shotCallback = nullptr; }
    void RegisterOnReload(const void*, Callback callback) override { reloadCallback = std::move(callback); }
    void UnregisterOnReload(const void*) override { reloadCallback = nullptr; }
    int GetAmmo() const override { return ammo; }
    void SetAmmo(int value) override { ammo = value; }
    void SetAmmoReserve(int value) override { ammoReserves = value; }
    int GetAmmoReserve() const override { return ammoReserves; }
    int GetAmmoCommonReserve() const override { return commonAmmoReserves; }
    std::string GetGunName() const override { return gunName; }
    bool Shooting() const override { return timer > 0.0f; }
    void SetOwner(Engine::GameObject* value) override { owner = value; }
    Engine::GameObject* Owner() const { return owner.Get(); }

private:
    int ammo = 0;
    int ammoReserves = 0;
    Engine::Ref<Engine::GameObject> owner;
    float timer = 0.0f;
    Engine::Ref<Engine::AudioSource> audioSource;
    bool isActive = false;
    Callback reloadCallback;
    Callback shotCallback;
};

}  // namespace App::Combat

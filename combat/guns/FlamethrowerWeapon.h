#pragma once

#include <memory>

#include "combat/guns/IWeapon.h"
#include "foundation/classification/WhoIsUsedTransforms.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Tags.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Collider;
}  // namespace Engine

namespace App {
class TriggerStaySensor;
namespace Particles {
class ParticlesGroup;
}
}  // namespace App

namespace App::Combat {

// A continuous gun: while the trigger is held it burns fuel and sprays a flame, cut short by the first obstacle, that
// heats the people in it until they catch fire and damages the vehicles. Fuel comes in loads of 100 units; an empty
// load is replaced from the reserve after a reload.
class FlamethrowerWeapon : public Engine::Behaviour, public IWeapon {
public:
    static constexpr float AmmoDecreaseSpeed = 16.0f;
    static constexpr float ReloadDuration = 2.5f;
    static constexpr float HumanHeatSpeed = 1.4f;
    static constexpr float VehicleDamagePerSec = 100.0f;
    static constexpr float FuelLoad = 100.0f;
    static constexpr int CommonReserve = 10;
    // The flame reaches a little past the obstacle it stops at.
    static constexpr float FlameOverlap = 0.2f;

    Engine::Event<> OnShot;
    Engine::Event<> OnReload;

    bool infiniteAmmo = false;
    bool testRaycast = true;
    Engine::Ref<Particles::ParticlesGroup> flameParticles;
    // The flame's origin; its local z scale is the flame's length.
    Engine::Ref<Engine::Transform> flameOuter;
    Engine::Ref<TriggerStaySensor> flameCollider;
    int layerMask = Engine::LayerMask::DefaultRaycastLayers;
    float maxDistance = 15.0f;
    Engine::Ref<Engine::Transform> leftHandPosition;
    std::shared_ptr<Engine::AudioClip> fireClip;
    std::shared_ptr<Engine::AudioClip> reloadClip;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    float Range() const override { return maxDistance; }
    Engine::GameObject& GetGameObject() const override { return const_cast<Engine::GameObject&>(GameObject()); }
    GunType GetGunType() const override { return GunType::Flamethrower; }
    bool IsAutomat() const override { return true; }
    void FocusMissileOuterTo(const glm::vec3& target) override;
    void Shoot() override;
    Engine::Transform* GetLeftHandPosition() const override { return leftHandPosition.Get(); }
    void RegisterOnShot(const void* subscriber, Callback callback) override;
    void UnregisterOnShot(const void* subscriber) override;
    void RegisterOnReload(const void* subscriber, Callback callback) override;
    void UnregisterOnReload(const void* subscriber) override;
    int GetAmmo() const override;
    void SetAmmo(int value) override { ammo = static_cast<float>(value); }
    void SetAmmoReserve(int value) override { ammoReserve = value; }
    int GetAmmoReserve() const override { return ammoReserve; }
    int GetAmmoCommonReserve() const override { return CommonReserve; }
    std::string GetGunName() const override { return "Flamethrower"; }
    bool Shooting() const override;
    void SetOwner(Engine::GameObject* value) override { owner = value; }

    float Fuel() const { return ammo; }
    bool Reloading() const { return reloadTimer.InProgress(); }

private:
    void StepFuel();
    void Spray();
    void Cease();
    void OnFlameStay(Engine::Collider& other);
    void Heat(Engine::GameObject* person, float step) const;

    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<Engine::GameObject> owner;
    float ammo = 0.0f;
    int ammoReserve = 0;
    float lastShootTime = -1.0f;
    WhoIsUsedTransforms checkedFlameTransforms;
    DurationTimer reloadTimer;
};

}  // namespace App::Combat

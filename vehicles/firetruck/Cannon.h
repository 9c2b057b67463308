#pragma once

#include <string>

#include "combat/guns/IWeapon.h"
#include "foundation/classification/WhoIsUsedTransforms.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class Collider;
class ParticleSystem;
}  // namespace Engine

namespace App {
class TriggerStaySensor;
}

namespace App::Vehicles::Firetruck {

// A jet weapon on a turret: while fired, a visible jet grows from the nozzle and acts on everything inside its
// trigger. Water cools burning vehicles, knocks people over and throws riders off street vehicles; acid sets
// people on acid instead and cools nothing. Its owner calls Control every physics step; through IWeapon a gun
// controller fires it like an automatic gun.
class Cannon : public Engine::Behaviour, public Combat::IWeapon {
public:
    static constexpr float RestDistance = 0.5f;
    // Metres the jet grows per second while fired.
    static constexpr float GrowthSpeed = 8.0f;
    // How long one IWeapon shot keeps the jet on.
    static constexpr float ShotHoldTime = 0.1f;
    // On a body part of someone already lying.
    static constexpr float RagdollPartForce = 150.0f;
    // Given to someone the jet knocks over or throws off.
    static constexpr float KnockSpeed = 4.0f;
    // 5 a physics step at 50 steps a second, charged by the step's length so that the total does not depend on
    // the physics rate.
    static constexpr float DamagePerSecond = 250.0f;

    // The visible jet with its trigger; its local z scale is the jet's length.
    Engine::Ref<Engine::Transform> waterFlowObject;
    Engine::Ref<Engine::ParticleSystem> waterFlowParticles;
    float MaxDistance = 10.0f;
    bool throwingAcid = false;
    std::string gunName;
    int commonAmmoReserves = 10;
    // The jet does not knock the player over (a player who fires it from his own tank).
    bool ignorePlayerRagdoll = false;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Fires (true) or stops (false) for this physics step.
    void Control(bool attackPressed);
    // Hides the jet and stops its spray; the next shot grows from the rest length again.
    void Clear();

    float Distance() const { return distance; }

    float Range() const override { return MaxDistance; }
    Engine::GameObject& GetGameObject() const override { return const_cast<Engine::GameObject&>(GameObject()); }
    // No gun type stands for water: only an acid jet reports itself as the acid cannon.
    GunType GetGunType() const override { return throwingAcid ? GunType::AcidCannon : GunType::Unknown; }
    bool IsAutomat() const override { return true; }
    void FocusMissileOuterTo(const glm::vec3& target) override;
    void Shoot() override;
    Engine::Transform* GetLeftHandPosition() const override { return &const_cast<Engine::Transform&>(Transform()); }
    // The jet has no shots or reloads to tell of: the subscribers are kept and never called.
    void RegisterOnShot(const void* subscriber, Callback callback) override;
    void UnregisterOnShot(const void* subscriber) override { shotCallback.RemoveOwner(subscriber); }
    void RegisterOnReload(const void* subscriber, Callback callback) override;
    void UnregisterOnReload(const void* subscriber) override { reloadCallback.RemoveOwner(subscriber); }
    int GetAmmo() const override { return ammo; }
    void SetAmmo(int value) override { ammo = value; }
    void SetAmmoReserve(int value) override { ammoReserves = value; }
    int GetAmmoReserve() const override { return ammoReserves; }
    int GetAmmoCommonReserve() const override { return commonAmmoReserves; }
    std::string GetGunName() const override { return gunName; }
    bool Shooting() const override { return isShooting; }
    void SetOwner(Engine::GameObject* value) override { owner = value; }

private:
    void OnJetStay(Engine::Collider& other);
    void HitHuman(Engine::Collider& other, Engine::GameObject& human);
    void HitStreetVehicle(Engine::GameObject& vehicle);
    void KnockOver(Engine::GameObject& human) const;
    void Hurt(Engine::GameObject& human) const;
    void SetOnAcid(Engine::GameObject& human) const;
    void SetSprayPlaying(bool playing);

    Engine::Ref<TriggerStaySensor> triggerStaySensor;
    float distance = RestDistance;
    bool isShooting = false;
    int ammo = 0;
    int ammoReserves = 0;
    Engine::Ref<Engine::GameObject> owner;
    Engine::Event<> reloadCallback;
    Engine::Event<> shotCallback;
    WhoIsUsedTransforms checkedCollisionTransforms;
    // Time left of the last IWeapon shot; negative until the first one.
    float fireCheckTimer = -1.0f;
};

}  // namespace App::Vehicles::Firetruck

#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "foundation/classification/GunType.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace App::Combat {

// What every gun offers to its users (a character's gun module, the inventory, vehicle and AI weapon sets,
// the shop and the HUD), whatever it fires: projectiles, a flame, a beam or water.
class IWeapon {
public:
    using Callback = std::function<void()>;

    virtual ~IWeapon() = default;

    // Reach of the weapon; AI bodies take it as their weapon range.
    virtual float Range() const = 0;
    // The object carrying the weapon; users activate and deactivate it.
    virtual Engine::GameObject& GetGameObject() const = 0;
    virtual GunType GetGunType() const = 0;
    // True: fires while the trigger is held; false: one shot per press.
    virtual bool IsAutomat() const = 0;
    // Turns the muzzle toward a world point.
    virtual void FocusMissileOuterTo(const glm::vec3& target) = 0;
    // One trigger pull, or one frame of holding it.
    virtual void Shoot() = 0;
    // Where the character's left hand grips the gun; may be null.
    virtual Engine::Transform* GetLeftHandPosition() const = 0;
    // Callbacks are known by their subscriber, which removes them again.
    virtual void RegisterOnShot(const void* subscriber, Callback callback) = 0;
    virtual void UnregisterOnShot(const void* subscriber) = 0;
    virtual void RegisterOnReload(const void* subscriber, Callback callback) = 0;
    virtual void UnregisterOnReload(const void* subscriber) = 0;
    // Rounds in the clip.
    virtual int GetAmmo() const = 0;
    virtual void SetAmmo(int ammo) = 0;
    virtual void SetAmmoReserve(int ammoReserve) = 0;
    // Rounds in reserve outside the clip.
    virtual int GetAmmoReserve() const = 0;
    // The reserve one purchase or one pick-up grants.
    virtual int GetAmmoCommonReserve() const = 0;
    virtual std::string GetGunName() const = 0;
    // True while a continuous weapon is firing (drives the looped fire animation).
    virtual bool Shooting() const = 0;
    // The character or vehicle whose shots these are: the aggressor of their damage.
    virtual void SetOwner(Engine::GameObject* owner) = 0;
};

}  // namespace App::Combat

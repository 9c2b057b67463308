#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace App::Combat {

// What a gun and the movers of its projectiles share: who fired, whom to seek, which tags to lock on to or
// leave unhurt, and how the shot moves and spins.
class WeaponBase : public Engine::Behaviour {
public:
    // Who fired: the aggressor of the damage and the collision exception.
    Engine::GameObject* Owner() const { return owner.Get(); }
    void SetOwner(Engine::GameObject* value) { owner = value; }
    // A lock-on target handed to a seeking projectile.
    Engine::GameObject* Target() const { return target.Get(); }
    void SetTarget(Engine::GameObject* value) { target = value; }
    // Tags of objects that may be locked on.
    const std::vector<std::string>& TargetTag() const { return targetTag; }
    void SetTargetTag(std::vector<std::string> value) { targetTag = std::move(value); }
    // Tags that the hits ignore.
    const std::vector<std::string>& IgnoreTag() const { return ignoreTag; }
    void SetIgnoreTag(std::vector<std::string> value) { ignoreTag = std::move(value); }
    // The projectile is moved by its rigid body.
    bool RigidbodyProjectile() const { return rigidbodyProjectile; }
    void SetRigidbodyProjectile(bool value) { rigidbodyProjectile = value; }
    // Spin (degrees per second per axis) given to the torque object by each shot.
    const glm::vec3& TorqueSpeedAxis() const { return torqueSpeedAxis; }
    void SetTorqueSpeedAxis(const glm::vec3& value) { torqueSpeedAxis = value; }
    // The part that spins after a shot (a minigun's barrel).
    Engine::GameObject* TorqueObject() const { return torqueObject.Get(); }
    void SetTorqueObject(Engine::GameObject* value) { torqueObject = value; }

    // False when the object's tag is one of the ignored tags.
    bool DoDamageCheck(const Engine::GameObject& object) const;
    // Lock-ons and seeking pass over the dead: a body that cannot be hurt any more is no target.
    static bool IsLivingTarget(const Engine::GameObject& object);

private:
    Engine::Ref<Engine::GameObject> owner;
    Engine::Ref<Engine::GameObject> target;
    std::vector<std::string> targetTag{"Enemy"};
    std::vector<std::string> ignoreTag;
    bool rigidbodyProjectile = false;
    glm::vec3 torqueSpeedAxis{0.0f};
    Engine::Ref<Engine::GameObject> torqueObject;
};

}  // namespace App::Combat

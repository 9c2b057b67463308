#pragma once

#include <array>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/classification/WhoIsUsedTransforms.h"
#include "platform/core/Component.h"

namespace Engine {
class Collider;
}

namespace App {
class Health;
}

namespace App::Combat {

// The game's area blast: a shock front grows from the origin at Speed and hits each damageable entity in
// range once, when the front reaches where that entity stands at the moment. Damage and push fall off with
// the distance from a point just below the origin, so that things standing beside the blast are pushed up
// and away rather than flat along the ground.
class ProgressiveExplosion : public Engine::Behaviour {
public:
    // At most this many colliders are examined per blast.
    static constexpr int MaxColliders = 256;
    static constexpr int TargetCapacity = 128;

    using TargetHitHandler = std::function<void(Health&)>;

    // Explode at the object's position whenever it is enabled.
    bool ExplodeOnActiation = false;
    float Radius = 3.0f;
    // Growth of the front, metres per second.
    float Speed = 20.0f;
    // Push and damage at the origin.
    float Force = 200.0f;
    float Damage = 500.0f;
    // The falloff is measured from the origin moved this far along up.
    float VerticalOffset = -1.0f;
    // Lowest falloff factor: everything reached gets at least this share.
    float MinDistanceScaleRatio = 0.25f;
    float HumanMassMod = 0.5f;
    float VehicleMassMod = 1.5f;
    float BreakableObjMassMod = 0.5f;

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

    // Starts a blast there on behalf of the owner; a running blast is forgotten.
    void Explode(const glm::vec3& position, Engine::GameObject* owner);

    // The aggressor: its own collider is never a target and it is named as the damage's source.
    Engine::GameObject* Owner() const { return owner.Get(); }
    void SetOwner(Engine::GameObject* value) { owner = value; }
    // Called for each target hit, after the hit.
    const TargetHitHandler& TargetHit() const { return targetHit; }
    void SetTargetHit(TargetHitHandler value) { targetHit = std::move(value); }

    bool IsRunning() const { return isRunning; }
    float CurrentRadius() const { return currentRadius; }
    // The front stops past this: Radius, or farther when a listed entity's root stands beyond it.
    float MaxRadius() const { return maxRadius; }
    const glm::vec3& Origin() const { return origin; }
    // Entities not yet reached.
    int PendingTargets() const { return static_cast<int>(targets.size()); }

private:
    void Begin();
    void CollectTargets();
    void Process(Health& target);

    Engine::Ref<Engine::GameObject> owner;
    TargetHitHandler targetHit;
    float currentRadius = 0.0f;
    float maxRadius = 0.0f;
    bool isRunning = false;
    glm::vec3 origin{0.0f};
    // Bumped by every start, so that a hit that starts a new blast ends the walk over the old targets.
    int generation = 0;
    std::vector<Engine::Ref<Health>> targets;
    std::array<Engine::Collider*, MaxColliders> rayCastResults{};
    WhoIsUsedTransforms usedTransforms;
};

}  // namespace App::Combat

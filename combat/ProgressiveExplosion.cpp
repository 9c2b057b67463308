/*
 * Lists the Health components around a point with one overlap query, then reaches them over the
 * following frames as a growing radius passes their distance. Explode and OnEnable both set the
 * origin and go through Begin, which resets the radius and gathers the targets. Update grows the
 * radius and hands each reached target to Process, which deals the damage and picks one kind of
 * push. Whatever enters the area after the start is not in the list and is not hit.
 */
#include "combat/ProgressiveExplosion.h"

#include <algorithm>
#include <span>

#include "combat/BreakableItemInstantiate.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/health/Health.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/RagdollHelper.h"
#include "vehicles/VehicleComponents.h"

namespace App::Combat {

namespace {
constexpr float VehicleUpwardsModifier = 2.0f;
}

void ProgressiveExplosion::OnCreate() { targets.reserve(TargetCapacity); }

void ProgressiveExplosion::OnEnable() {
    if (!ExplodeOnActiation) return;
    origin = Transform().Position();
    Begin();
}

void ProgressiveExplosion::Explode(const glm::vec3& position, Engine::GameObject* owner) {
    origin = position;
    SetOwner(owner);
    Begin();
}

void ProgressiveExplosion::Begin() {
    ++generation;
    isRunning = true;
    currentRadius = 0.0f;
    // Set before CollectTargets, which only ever raises it.
    maxRadius = Radius;
    CollectTargets();
}

void ProgressiveExplosion::CollectTargets() {
    targets.clear();
    usedTransforms.Clear();
    const int count = Engine::Physics::OverlapSphereNonAlloc(origin, Radius, std::span(rayCastResults));
    const auto& mask = WhoIs::Masks().BulletImpactResolving();
    for (int i = 0; i < count; ++i) {
        Engine::Collider& collider = *rayCastResults[i];
        if (&collider.GameObject() == owner.Get()) continue;
        const WhoIsResult found = WhoIs::Resolve(collider, mask, &usedTransforms);
        if (found.IsEmpty()) continue;
        auto* health = found.GameObject()->GetComponent<Health>();
        if (!health) continue;
        // Several colliders can lead to one Health; without this check that entity would be hit
        // once per entry.
        if (std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.Get() == health; })) continue;
        // The query tests colliders but Update measures to the object's position. If a long object
        // is touched at 3 m while its position is 4.5 m away, the front must run to 4.5 to reach
        // it.
        maxRadius = std::max(maxRadius, glm::distance(origin, found.Transform()->Position()));
        targets.emplace_back(health);
    }
}

void ProgressiveExplosion::Update() {
    if (!isRunning) return;
    // Tested before the growth, so one walk still happens with the front past the limit. In steps
    // of 0.4 towards 3.0, the front goes from 2.8 to 3.2, hits what stands at 3.0, and ends next
    // frame.
    if (currentRadius > maxRadius) {
        isRunning = false;
        targets.clear();
        return;
    }
    currentRadius += Speed * Engine::Time::DeltaTime();
    const int startGeneration = generation;
    // Walked backwards so that an erase shifts only entries already visited.
    for (int i = static_cast<int>(targets.size()) - 1; i >= 0; --i) {
        // A copy, because the list entry is erased before the target is used; it is tested again
        // after the hit, which may destroy the target.
        Engine::Ref<Health> target = targets[i];
        if (!target) {
            targets.erase(targets.begin() + i);  // destroyed while the front grew
            continue;
        }
        if (glm::distance(target->Transform().Position(), origin) > currentRadius) continue;
        // Removed before the hit: Process or the callback may start a new blast, which refills
        // this list and makes the index meaningless.
        targets.erase(targets.begin() + i);
        Process(*target);
        if (target && targetHit) targetHit(*target);
        if (generation != startGeneration) return;
    }
}

void ProgressiveExplosion::Process(Health& target) {
    const glm::vec3 offset = target.Transform().Position() - (origin + glm::vec3(0.0f, 1.0f, 0.0f) * VerticalOffset);
    const float distance = glm::length(offset);
    const float falloff = maxRadius > 0.0f ? 1.0f - distance / maxRadius : 0.0f;
    // With the defaults and maxRadius 3, a distance of 1.5 gives 0.5, so damage 250 and push 100.
    // At 2.7 the falloff of 0.1 is raised to 0.25, so damage 125. The minimum also covers a
    // negative falloff, when the lowered centre is farther away than maxRadius.
    const float scale = std::max(falloff, MinDistanceScaleRatio);
    const float damage = scale * Damage;
    // Without damage there is no push either.
    if (damage <= 0.0f) return;
    const glm::vec3 push = distance > 0.0f ? offset / distance * scale * Force : glm::vec3(0.0f);
    const bool pushes = push != glm::vec3(0.0f);

    target.ApplyDamage(damage, DamageTypes::Shot, owner.Get());

    auto* ragdoll = target.GetComponent<Player::RagdollHelper>();
    if (pushes && ragdoll && ragdoll->HipsTransform()) {
        ragdoll->SetRagdolled(true);
        auto* hips = ragdoll->HipsTransform()->GetComponent<Engine::Rigidbody>();
        if (!hips) {
            Engine::Debug::LogError("ProgressiveExplosion: the hips of {0} have no rigid body to push",
                                    target.GameObject().Name());
            return;
        }
        // Scaling an impulse by the mass makes the speed gained independent of it: a push of 100
        // with HumanMassMod 0.5 adds 50 whatever the hips weigh.
        hips->AddForce(push * hips->Mass() * HumanMassMod, Engine::ForceMode::Impulse);
        return;
    }
    auto* body = target.GetComponent<Engine::Rigidbody>();
    // Tests the strength instead of the push vector, since this force is given the origin rather
    // than a direction; it still applies when the offset is zero.
    if (scale * Force > 0.0f && body && target.GetComponent<Vehicles::VehicleComponents>()) {
        body->AddExplosionForce(body->Mass() * scale * Force * VehicleMassMod, origin, maxRadius,
                                VehicleUpwardsModifier);
        return;
    }
    auto* breakable = target.GetComponent<Vehicles::BreakableItemInstantiate>();
    if (pushes && breakable) breakable->DestroyByForce(push, BreakableObjMassMod);
}

}  // namespace App::Combat

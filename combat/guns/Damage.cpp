/*
 * Turns a contact or a timer into damage, an impact effect and, for explosive payloads, a blast.
 * The trigger and collision handlers filter a contact and hurt the struck object themselves unless
 * the payload is explosive, while Update covers timed and repeated activation. These paths meet in
 * Active, which places the effect, records the time, runs the blast and destroys the object unless
 * it is cyclic. OnEnable resets the timing state and the set of handled contacts, which
 * FixedUpdate also empties.
 */
#include "combat/guns/Damage.h"

#include <algorithm>

#include "ai/SmartPooler.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/health/Health.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/RagdollHelper.h"

namespace App::Combat {

void Damage::Start() {
    auto* owner = Owner();
    if (!owner) return;
    auto* ownCollider = GetComponent<Engine::Collider>();
    auto* ownerCollider = owner->GetComponent<Engine::Collider>();
    if (!ownCollider || !ownerCollider) return;
    Engine::Physics::IgnoreCollision(*ownCollider, *ownerCollider);
    // Starting from the root also covers parents and siblings of the owner. The owner has to be
    // set before Start runs, and one without a collider of its own never gets this far.
    for (auto* part : owner->Transform().Root().GameObject().GetComponentsInChildren<Engine::Collider>(true))
        Engine::Physics::IgnoreCollision(*ownCollider, *part);
}

void Damage::OnEnable() {
    timetemp = Engine::Time::GameTime();
    activatedOnce = false;
    checkedCollisionTransforms.Clear();
}

void Damage::FixedUpdate() { checkedCollisionTransforms.Clear(); }

bool Damage::DueAgain(float now) const {
    if (!activatedOnce) return true;
    // A count of zero or less would give no valid period, so such a payload activates once only.
    // With a count of 4 the period is 0.25 s: after activating at 10.0 it is due at 10.25.
    if (!Cyclic() || CountInSec() <= 0) return false;
    return now >= lastActivateTime + 1.0f / static_cast<float>(CountInSec());
}

void Damage::Update() {
    const float now = Engine::Time::GameTime();
    // With contacts on and no delay set, only a contact activates the payload. With contacts off,
    // a zero delay activates it on the first Update. Enabled at 5.0 with a delay of 3, it goes off
    // at 8.0.
    if ((!hitedActive || timeActive > 0.0f) && now >= timetemp + timeActive && DueAgain(now)) Active(Effect());
}

void Damage::OnTriggerEnter(Engine::Collider& other) {
    if (!hitedActive) return;
    const WhoIsResult vehicle =
        WhoIs::Resolve(other, WhoIs::Masks().AllStreetVehicles(), &checkedCollisionTransforms);
    if (vehicle.IsEmpty() || !DoDamageCheck(*vehicle.GameObject())) return;
    // The blast in Active does the hurting, so direct damage is left out here and the target isn't
    // charged twice.
    if (Explosive()) {
        Active(Effect());
        return;
    }
    NormalDamage(vehicle.GameObject());
    Active(impactScheme ? impactScheme->metalImpactPrefab : Effect());
}

void Damage::OnCollisionEnter(const Engine::Collision& collision) {
    if (!hitedActive || !collision.gameObject) return;
    Engine::GameObject& other = *collision.gameObject;
    // Objects sharing the projectile's own tag are passed over, so equally tagged projectiles
    // don't set each other off by colliding.
    if (!DoDamageCheck(other) || other.Tag() == GameObject().Tag()) return;
    if (WhoIs::ResolveCollision(collision, WhoIs::Masks().AllStreetVehicles(), &checkedCollisionTransforms).Skipped())
        return;
    if (Explosive()) {
        Active(Effect());
        return;
    }
    NormalDamage(&other);
    Active(ResolveImpactPrefab(collision, Effect(), impactScheme.get()));
}

void Damage::NormalDamage(Engine::GameObject* hitObject) {
    if (!hitObject) return;
    if (auto* health = hitObject->GetComponent<Health>())
        health->ApplyDamage(static_cast<float>(GetDamage()), DamageTypes::Shot, Owner());
}

void Damage::Active(const std::shared_ptr<Engine::Template>& impactPrefab) {
    if (impactPrefab) {
        if (!SmartPooler()) SetSmartPooler(ServiceLocator::Get<AI::SmartPooler>());
        if (auto* pool = SmartPooler()) pool->Pop(*impactPrefab, Transform().Position(), glm::quat(1, 0, 0, 0));
    }
    lastActivateTime = Engine::Time::GameTime();
    activatedOnce = true;
    if (Explosive()) ExplosionDamage();
    if (!Cyclic()) Deactivate();
}

void Damage::ExplosionDamage() {
    const glm::vec3 center = Transform().Position();
    WhoIsUsedTransforms hurt;
    for (auto* collider : Engine::Physics::OverlapSphere(center, explosionRadius)) {
        if (!DoDamageCheck(collider->GameObject())) continue;
        const WhoIsResult entity = WhoIs::Resolve(*collider, WhoIs::Masks().BulletImpactResolving(), &hurt);
        if (entity.IsEmpty()) continue;
        Engine::GameObject& root = *entity.GameObject();
        auto* health = root.GetComponent<Health>();
        // An entity without Health gets neither damage nor a push.
        if (!health) continue;
        health->ApplyDamage(static_cast<float>(GetDamage()), DamageTypes::Shot, Owner());
        if (auto* ragdoll = root.GetComponent<Player::RagdollHelper>()) ragdoll->Explosion(center);
        if (auto* body = root.GetComponent<Engine::Rigidbody>()) {
            bool boosted = std::find(tagsForMultiplier.begin(), tagsForMultiplier.end(), root.Tag()) !=
                           tagsForMultiplier.end();
            // With the default values a root with a listed tag is pushed with 1000 * 5 = 5000,
            // others with 1000.
            body->AddExplosionForce(explosionForce * (boosted ? multiplier : 1.0f), center, explosionRadius, 3.0f);
        }
    }
}

void Damage::Deactivate() { Engine::World::Current().Destroy(&GameObject()); }

}  // namespace App::Combat

/*
 * Resolves a shot at once with a single ray instead of a flying body. OnEnable arms a flag, and
 * whichever comes first of Start, Update or an outside ForceUpdate casts the ray and clears it.
 * The cast then damages what it hit, takes an impact effect from the pool, draws the trail and
 * schedules the instance's return. Position, owner, tags and pooler must be set before that first
 * call, since the cast reads them.
 */
#include "combat/guns/RayShoot.h"

#include <string_view>

#include "ai/Poolable.h"
#include "ai/SmartPooler.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/rendering/LineRenderer.h"
#include "player/RagdollHelper.h"

namespace App::Combat {
namespace {

// The ray passes through colliders on other layers.
constexpr int ShotLayers = (1 << Layers::Default) | (1 << Layers::Impact) | (1 << Layers::Player) |
                           (1 << Layers::Enemy) | (1 << Layers::Climbable) | (1 << Layers::Ground);

// The shotgun's pellets push bodies harder; they are told by the template they were built from, whose
// instances carry its name with the clone mark.
bool IsShotgunBullet(const std::string& name) {
    constexpr std::string_view shotgun = "ShotgunBullet";
    return name == shotgun || name == std::string(shotgun) + "(Clone)";
}

}  // namespace

void RayShoot::SetTrail(Engine::LineRenderer* value) { trail = value; }

// Pooled instances are reused, so each activation must arm the cast again.
void RayShoot::OnEnable() { firstUpdate = true; }
void RayShoot::OnDisable() { firstUpdate = true; }
void RayShoot::Start() { ForceUpdate(); }
void RayShoot::Update() { ForceUpdate(); }

void RayShoot::ForceUpdate() {
    if (firstUpdate) Cast();
}

void RayShoot::Cast() {
    firstUpdate = false;
    const glm::vec3 origin = Transform().Position();
    const glm::vec3 forward = Transform().Forward();
    Engine::GameObject* impact = nullptr;
    Engine::RaycastHit hit;
    // Sensors (pick-ups, attack zones, door handles) are not where a bullet stops.
    if (Engine::Physics::Raycast(origin, forward, hit, static_cast<float>(range), ShotLayers,
                                 Engine::QueryTriggerInteraction::Ignore)) {
        Hit(hit, impact);
    } else {
        // A miss ends at full range, so the trail still has an end point and the effect appears
        // there.
        aimPoint = origin + forward * static_cast<float>(range);
        if (explosion && SmartPooler()) impact = SmartPooler()->Pop(*explosion, aimPoint, Transform().Rotation());
    }
    // An effect can carry damage of its own; it inherits the shooter and the tag rules, so that
    // what it hurts is credited to the same owner.
    if (impact)
        if (auto* payload = impact->GetComponent<DamageBase>()) {
            payload->SetSmartPooler(SmartPooler());
            payload->SetOwner(Owner());
            payload->SetTargetTag(TargetTag());
            payload->SetIgnoreTag(IgnoreTag());
        }
    if (auto* line = trail.Get()) {
        if (line->PositionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(0, origin);
        line->SetPosition(1, aimPoint);
    }
    ReleaseAfterLifeTime();
}

void RayShoot::Hit(const Engine::RaycastHit& hit, Engine::GameObject*& impact) {
    aimPoint = hit.point;
    const WhoIsResult whoIs = WhoIs::Resolve(*hit.collider, WhoIs::Masks().BulletImpactResolving());
    if (auto prefab = ResolveImpactPrefab(*hit.collider, explosion, impactScheme.get(), whoIs);
        prefab && SmartPooler()) {
        AI::Poolable* impactPoolable = nullptr;
        impact = SmartPooler()->Pop(*prefab, impactPoolable, aimPoint, Engine::Mathf::LookRotation(hit.normal));
        if (impact && impactPoolable && impactPoolable->IsNew())
            if (auto* payload = impact->GetComponent<DamageBase>()) payload->SetSmartPooler(SmartPooler());
    }
    // A surface without an identity gets the effect but takes no damage.
    if (whoIs.IsEmpty()) return;
    auto* health = whoIs.GameObject()->GetComponent<Health>();
    if (!health) return;
    // A shotgun pellet with damage 12 pushes with 120, another bullet of that damage with 12; the
    // damage applied to health is 12 for both.
    if (auto* ragdoll = hit.collider->GameObject().GetComponent<Player::RagdollHelper>())
        ragdoll->AddForceBody(static_cast<float>(IsShotgunBullet(GameObject().Name()) ? GetDamage() * 10 : GetDamage()));
    health->ApplyDamage(static_cast<float>(GetDamage()), DamageTypes::Shot, Owner());
}

void RayShoot::ReleaseAfterLifeTime() {
    // The flag stays set through reuse, so a pooled instance sets its push time once.
    if (released) return;
    released = true;
    poolable = GetComponent<AI::Poolable>();
    if (auto* handle = poolable.Get())
        handle->UpdatePushTime(lifeTime);
    else
        Engine::World::Current().Destroy(&GameObject(), lifeTime);
}

}  // namespace App::Combat

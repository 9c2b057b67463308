/*
 * Decides when a hit is hard enough to throw the rider off a street vehicle, and carries out the
 * fall. Collisions are judged by closing speed or a glide hit for an AI rider, and by impulse
 * otherwise; heavy damage is a separate way in through the health event. Collision crashes and
 * outside calls to Crash share one path, which throws the driver with a given velocity, raises
 * OnCrash and frees the vehicle. FixedUpdate keeps the velocity that path normally uses.
 */
#include "special_vehicles/street/StreetVehicleCrasher.h"

#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/classification/WhoIsEntities.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/GlideController.h"
#include "player/RagdollHelper.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

namespace {
constexpr float KmhPerMs = 3.6f;
// Tilted this far, a vehicle lies on its side: its impulse limits are fully scaled.
constexpr float LyingTilt = 130.0f;
// How hard a critical hit flings the rider and shoves the vehicle away from the player.
constexpr float HitRiderSpeed = 15.0f;
constexpr float HitVehicleImpulse = 50.0f;
}  // namespace

void StreetVehicleCrasher::OnCreate() {
    using Safe = CustomKestruneExtensions;
    const Engine::GameObject& go = GameObject();
    // The mode switch looks the vehicle's controllers up, and a skateboard's controller looks this crasher up,
    // so the mode switch may come later on the object: it is looked up on the first frame.
    streetVehicleModesHelper = go.GetComponent<StreetVehicleModesHelper>();
    components = Safe::GetComponentSafe<Vehicles::VehicleComponents>(go);
    agent = go.GetComponent<Engine::NavMeshAgent>();
    rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(go);
    health = Safe::GetComponentSafe<Health>(go);
    FindPlayer();
    // The lambda captures this, so OnDestroy must unsubscribe it while the health component still
    // exists.
    if (Health* own = health.Get())
        own->OnDamage.Add(this, [this](float damage, int type, Engine::GameObject* aggressor) {
            OnDamage(damage, type, aggressor);
        });
}

void StreetVehicleCrasher::Start() {
    if (!streetVehicleModesHelper)
        streetVehicleModesHelper = CustomKestruneExtensions::GetComponentSafe<StreetVehicleModesHelper>(GameObject());
}

// Called again before each use of the player, because the player object may not exist yet when the
// vehicle is created. Once found, later calls return at once.
void StreetVehicleCrasher::FindPlayer() {
    if (player) return;
    if (Engine::GameObject* playerObject = Engine::FindWithTag(Tags::Player)) {
        player = &playerObject->Transform();
        playerGlideController = playerObject->GetComponent<Player::GlideController>();
    }
}

void StreetVehicleCrasher::OnDestroy() {
    if (Health* own = health.Get()) own->OnDamage.RemoveOwner(this);
}

// Without a mode switch the vehicle counts as not ridden by AI, so collisions are judged by
// impulse.
bool StreetVehicleCrasher::RiddenByAI() const {
    const StreetVehicleModesHelper* modes = streetVehicleModesHelper.Get();
    return modes && modes->Mode() == StreetVehicleMode::AI;
}

void StreetVehicleCrasher::FixedUpdate() {
    const Engine::NavMeshAgent* navigation = agent.Get();
    // An AI ride takes its speed from the navigation agent, falling back to the rigidbody if there
    // is none. Crash uses this stored sample, not the velocity the body is left with after an
    // impact.
    if (RiddenByAI() && navigation)
        lastVelocity = navigation->Velocity();
    else if (const Engine::Rigidbody* body = rigidbody.Get())
        lastVelocity = body->Velocity();
}

// Returns false and changes nothing when there is no driver, which tells the caller that nobody
// was thrown.
bool StreetVehicleCrasher::ThrowOutDriver(const glm::vec3& velocity) {
    Vehicles::VehicleComponents* hub = components.Get();
    Engine::Transform* rider = hub ? hub->driver.Get() : nullptr;
    if (!rider) return false;
    // Fetched before the kick-off, while the hub's driver reference still leads to the rider.
    auto* ragdoll = CustomKestruneExtensions::GetComponentSafe<Player::RagdollHelper>(rider->GameObject());
    hub->KickOffCurrentDriver(false, false);
    if (ragdoll) ragdoll->SetRagdollVelocity(velocity);
    if (Engine::Rigidbody* body = rigidbody.Get()) body->SetVelocity(velocity);
    return true;
}

void StreetVehicleCrasher::ThrowOutAndFall(const glm::vec3& velocity) {
    // OnCrash is raised only if someone was really thrown, but the vehicle goes to its free state
    // either way.
    if (ThrowOutDriver(velocity)) OnCrash.Raise();
    if (StreetVehicleModesHelper* modes = streetVehicleModesHelper.Get()) modes->SetFreeState();
}

void StreetVehicleCrasher::Crash() { ThrowOutAndFall(lastVelocity); }

void StreetVehicleCrasher::OnCollisionEnter(const Engine::Collision& collision) {
    // While the timer runs, contacts are ignored for every kind of rider; direct calls to Crash
    // and critical damage do not pass through this check.
    if (!IsEnabled() || preventCrashTimer.InProgress()) return;
    if (RiddenByAI())
        OnAIContact(collision);
    else
        OnContact(collision);
}

void StreetVehicleCrasher::OnAIContact(const Engine::Collision& collision) {
    const Engine::Rigidbody* other = collision.rigidbody;
    // A partner without a rigidbody, such as fixed scenery, counts as standing still.
    const glm::vec3 otherVelocity = other ? other->Velocity() : glm::vec3(0.0f);
    if (collision.gameObject && collision.gameObject->CompareTag(Tags::Vehicle)) {
        const Engine::NavMeshAgent* navigation = agent.Get();
        const glm::vec3 own = navigation ? navigation->Velocity() : lastVelocity;
        // The difference of the velocities is what counts: 10 and 6 m/s in the same direction give
        // 14.4 km/h, but head-on they give 57.6.
        if (glm::length(own - otherVelocity) * KmhPerMs > AICrashSpeed) Crash();
        // Vehicle contacts end here even below the limit, so the glide test never sees them.
        return;
    }
    // A player gliding into an AI rider knocks him off, both moving on at their average.
    FindPlayer();
    const Player::GlideController* glide = playerGlideController.Get();
    // The factor 0.5 gives the mean: a rider at 4 m/s hit from behind by a player at 20 m/s is
    // thrown at 12 m/s.
    if (glide && glide->Crashable() && WhoIs::CompareCollision(collision, WhoIs::Entities().Player()))
        ThrowOutAndFall(Engine::Mathf::Lerp(lastVelocity, otherVelocity, 0.5f));
}

void StreetVehicleCrasher::OnContact(const Engine::Collision& collision) {
    // Only the horizontal part counts, so landings never throw the rider off.
    glm::vec3 impulse = Transform().InverseTransformDirection(collision.impulse);
    // The impulse is in the vehicle's own frame, so the part removed is along its own up axis and
    // leans with it.
    impulse.y = 0.0f;
    const float tilt = Engine::Mathf::Angle(Transform().Up(), {0.0f, 1.0f, 0.0f});
    // Upright gives a factor of 1. At 65 degrees the blend is halfway, so a minImpulseMultiplier
    // of 0.5 would give 0.75.
    const float k = Engine::Mathf::Lerp(1.0f, minImpulseMultiplier, tilt / LyingTilt);
    const float strength = glm::length(impulse);
    const bool againstVehicle = collision.gameObject && collision.gameObject->CompareTag(Tags::Vehicle);
    // Both limits scale with the tilt. The vehicle limit matters only where it is lower than the
    // general one.
    if (strength > CrashImpulse * k || (againstVehicle && strength > VehicleCrashImpulse * k)) Crash();
}

void StreetVehicleCrasher::OnDamage(float damage, int damageType, Engine::GameObject* aggressor) {
    // Damage exactly equal to the limit still leaves the rider seated.
    if (damage <= CriticalDamage) return;
    FindPlayer();
    // Away from the player; a player sitting at the vehicle's own origin gives no direction to push along.
    const glm::vec3 fromPlayer = player ? Transform().Position() - player->Position() : glm::vec3(0.0f);
    const float distance = glm::length(fromPlayer);
    const glm::vec3 push = distance > 0.0f ? fromPlayer / distance : glm::vec3(0.0f);
    Vehicles::VehicleComponents* hub = components.Get();
    if (Engine::Transform* rider = hub ? hub->driver.Get() : nullptr) {
        using Safe = CustomKestruneExtensions;
        auto* riderHealth = Safe::GetComponentSafe<Health>(rider->GameObject());
        auto* ragdoll = Safe::GetComponentSafe<Player::RagdollHelper>(rider->GameObject());
        // Health and ragdoll are looked up before this call, and the damage and fling follow it,
        // so they act on a rider already told to leave.
        hub->KickOffCurrentDriver(false, false);
        if (riderHealth) riderHealth->ApplyDamage(damage, damageType, aggressor);
        if (ragdoll) ragdoll->SetRagdollVelocity(push * HitRiderSpeed);
        OnCrash.Raise();
    }
    // The shove is given even to a riderless vehicle. As an impulse it is divided by mass: 50
    // moves a 10 kg body by 5 m/s.
    if (Engine::Rigidbody* body = rigidbody.Get()) body->AddForce(push * HitVehicleImpulse, Engine::ForceMode::Impulse);
}

}  // namespace App::SpecialVehicles

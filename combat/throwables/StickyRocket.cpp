/*
 * Finds where a rocket can stick along a ray, attaches one there and pushes the target's rigidbody
 * once it is launched. CanStickRocket and TryStickRocket share GetTargetCollider, which accepts a
 * car or tank at once and otherwise needs a ragdoll part of a person, searched for by
 * ProbeBodyPart when the ray met some other collider. TryStickRocket then instantiates the
 * template and calls Init, which fixes the target, the force and the pose. FixedUpdate applies no
 * force until Launch has run.
 */
#include "combat/throwables/StickyRocket.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "combat/guns/Damage.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/RagdollHelper.h"
#include "player/RagdollInteractor.h"
#include "vehicles/VehicleComponents.h"

namespace App::Combat {

namespace {
constexpr std::size_t ProbeHits = 100;
// The aim runs from the camera behind the player through the crosshair, straight through the player's own body:
// like the guns' aim it passes the player's layer, or nothing in front of the player could ever be a target.
constexpr int TargetLayers = Engine::LayerMask::DefaultRaycastLayers & ~(1 << Layers::Player);

bool IsCar(const Vehicles::VehicleComponents& vehicle) {
    return vehicle.type == VehicleType::Car || vehicle.type == VehicleType::Tank;
}

bool IsRagdollPart(const Engine::Collider& collider) { return collider.GameObject().Tag() == Tags::RagdollPart; }
}  // namespace

// Turns the normal 30 percent of the way toward straight down. On a vertical wall, 90 degrees away
// from down, the rocket faces 27 degrees below the horizontal; as the thrust is the opposite of
// the facing, it pushes upward as well as into the surface.
glm::vec3 StickyRocket::Facing(const glm::vec3& normal) {
    return Engine::Mathf::Slerp(normal, glm::vec3(0.0f, -1.0f, 0.0f), LeanDownward);
}

// info can be partly filled when the answer is false, so callers read it only after true.
bool StickyRocket::GetTargetCollider(const Engine::Ray& ray, float maxDistance, TargetColliderInfo& info) {
    Engine::RaycastHit hit;
    // Sensors (an attack zone, a vehicle's door trigger) are not where a rocket can stick.
    if (!Engine::Physics::Raycast(ray.origin, ray.direction, hit, maxDistance, TargetLayers,
                                  Engine::QueryTriggerInteraction::Ignore))
        return false;
    auto* vehicle = hit.collider->GetComponentInParent<Vehicles::VehicleComponents>();
    info.hit = hit;
    info.vehicleComponents = vehicle;
    // A car or tank takes the rocket on whichever collider was hit; other vehicle types go on to
    // the search for a person.
    if (vehicle && IsCar(*vehicle)) {
        info.isCar = true;
        return true;
    }
    Player::RagdollHelper* person = hit.collider->GetComponentInParent<Player::RagdollHelper>();
    // A hit on such a vehicle counts for its driver, whose body the probe then looks for behind
    // the vehicle's collider.
    if (!person && vehicle && vehicle->driver)
        person = vehicle->driver->GameObject().GetComponent<Player::RagdollHelper>();
    if (!person || person->GameObject().Tag() == Tags::Player) return false;
    info.ragdollHelper = person;
    if (IsRagdollPart(*hit.collider)) return true;
    return ProbeBodyPart(ray, *person, info);
}

bool StickyRocket::ProbeBodyPart(const Engine::Ray& ray, Player::RagdollHelper& person, TargetColliderInfo& info) {
    std::vector<Engine::Collider*> switchedOn;
    // Only the parts that were off are recorded, so the restore below leaves those already on as
    // they were.
    for (Engine::Collider* part : person.GameObject().GetComponentsInChildren<Engine::Collider>(true))
        if (IsRagdollPart(*part) && !part->Enabled()) {
            part->SetEnabled(true);
            switchedOn.push_back(part);
        }
    std::array<Engine::RaycastHit, ProbeHits> hits;
    const int count = Engine::Physics::RaycastNonAlloc(info.hit.point, ray.direction, std::span(hits), ProbeLength,
                                                       1 << Layers::Default, Engine::QueryTriggerInteraction::Ignore);
    // The hits are already in the array, so the colliders go off before the results are judged and
    // both returns below leave them restored.
    for (Engine::Collider* part : switchedOn) part->SetEnabled(false);
    // The probe starts on the outer collider's surface, which is no hit of its own.
    const Engine::Collider* outer = info.hit.collider;
    // The search does not rely on the hits being ordered by distance. Only the nearest one counts:
    // with another object at 0.2 and a body part at 0.5, the probe fails.
    const Engine::RaycastHit* nearest = nullptr;
    for (const Engine::RaycastHit& hit : std::span(hits).first(static_cast<std::size_t>(std::max(count, 0))))
        if (hit.collider && hit.collider != outer && (!nearest || hit.distance < nearest->distance)) nearest = &hit;
    if (!nearest || !IsRagdollPart(*nearest->collider)) return false;
    // From here on the hit's distance is measured from the outer surface, no longer from the ray's
    // origin.
    info.hit = *nearest;
    return true;
}

// Asks only for a target, not for a body to push, so TryStickRocket can still return null after a
// true here.
bool StickyRocket::CanStickRocket(const Engine::Ray& ray, float maxDistance, glm::vec3& point, glm::vec3& direction) {
    TargetColliderInfo info;
    if (!GetTargetCollider(ray, maxDistance, info)) {
        point = direction = glm::vec3(0.0f);
        return false;
    }
    point = info.hit.point;
    direction = Facing(info.hit.normal);
    return true;
}

StickyRocket* StickyRocket::TryStickRocket(const Engine::Ray& ray, float maxDistance, const Engine::Template& prefab) {
    TargetColliderInfo info;
    if (!GetTargetCollider(ray, maxDistance, info)) return nullptr;
    Engine::Collider& collider = *info.hit.collider;
    auto* body = collider.GetComponentInParent<Engine::Rigidbody>();
    // Forces do not move a kinematic body, so it is refused; a ragdoll part is exempt because
    // Launch ragdolls its person first.
    if (!body || (!IsRagdollPart(collider) && body->IsKinematic())) return nullptr;
    Engine::GameObject* made = Engine::Instantiate(prefab, info.hit.point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* rocket = made ? made->GetComponent<StickyRocket>() : nullptr;
    if (!rocket) return nullptr;
    rocket->Init(collider.Transform(), *body, info);
    return rocket;
}

void StickyRocket::Init(Engine::Transform& parent, Engine::Rigidbody& rigidbody, const TargetColliderInfo& info) {
    // The payload stays off while the rocket is merely stuck; Launch switches it on.
    if (auto* payload = GetComponent<Damage>()) payload->SetEnabled(false);
    isAttachedToCar = info.isCar;
    vehicleComponents = info.vehicleComponents.Get();
    ragdollHelper = info.ragdollHelper.Get();
    targetRigidbody = &rigidbody;
    force = isAttachedToCar ? thrustForceOnCars : thrustForceOnHumans;
    Transform().SetParent(&parent, true);
    Transform().SetPositionAndRotation(info.hit.point, Engine::Mathf::LookRotation(Facing(info.hit.normal)));
}

void StickyRocket::Launch() {
    if (launched) return;
    if (auto* audio = GetComponent<Engine::AudioSource>()) audio->Play();
    if (auto* particles = GetComponent<Engine::ParticleSystem>()) particles->Play();
    if (targetRigidbody) targetRigidbody->SetCollisionDetection(Engine::CollisionDetectionMode::Continuous);
    launched = true;
    // Starts the lift window 0.2 seconds in the past: launched at time 10 with its thrust pointing
    // down, the rocket gets extra lift until 10.3 instead of 10.5.
    lastThrustUpwardsTime = Engine::Time::GameTime() - LaunchLiftHeadStart;
    if (!isAttachedToCar && ragdollHelper) {
        ragdollHelper->SetRagdolled(true);
        if (auto* interactor = ragdollHelper->GameObject().GetComponent<Player::RagdollInteractor>())
            interactor->standUpBlocked = true;
        if (vehicleComponents) vehicleComponents->KickOffCurrentDriver(false, false);
        if (auto* voice = ragdollHelper->GameObject().GetComponent<Engine::AudioSource>(); voice && !voice->IsPlaying())
            voice->Play();
    }
    if (auto* payload = GetComponent<Damage>()) payload->SetEnabled(true);
}

void StickyRocket::FixedUpdate() {
    if (!launched || !targetRigidbody) return;
    const float now = Engine::Time::GameTime();
    const glm::vec3 at = Transform().Position();
    thrustDirection = -Transform().Forward();
    targetRigidbody->AddForceAtPosition(thrustDirection * force, at);
    if (thrustDirection.y >= 0.0f) lastThrustUpwardsTime = now;
    // A level or upward thrust renews the window each step. After it tips down, the full force is
    // also applied straight up for up to 0.5 seconds, but only while the body's vertical speed is
    // below 4.
    if (targetRigidbody->Velocity().y < LiftBelowSpeed && now < lastThrustUpwardsTime + LiftDuration)
        targetRigidbody->AddForceAtPosition(glm::vec3(0.0f, force, 0.0f), at);
}

void StickyRocket::OnDisable() { Engine::World::Current().Destroy(&GameObject()); }

}  // namespace App::Combat

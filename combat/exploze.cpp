/*
 * Sets off a blast at once whenever the object is enabled, in a single pass over the colliders
 * within the radius. Affect decides by tag and name whether each one's object makes a sound or is
 * killed and removed, and pushes the attached body.
 */
#include "combat/exploze.h"

#include <string_view>

#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace App::Combat {

namespace {
// The scene that carries this blast names its survivor so.
constexpr std::string_view Survivor = "Kelpit";

// People are matched by the start of their name, so a numbered copy such as Casual12 counts too.
bool IsVictim(const Engine::GameObject& object) {
    const std::string_view name = object.Name();
    return name.starts_with("Casual") || name.starts_with("Rebel") || object.Tag() == Tags::Vehicle;
}

Engine::AudioSource* SourceOf(Engine::GameObject& object) {
    auto* source = object.GetComponent<Engine::AudioSource>();
    if (!source)
        Engine::Debug::LogWarning("exploze: {0} is tagged {1} but has no audio source", object.Name(), object.Tag());
    return source;
}
}  // namespace

void exploze::OnEnable() {
    for (auto* collider : Engine::Physics::OverlapSphere(Transform().Position(), radius)) {
        if (collider->GameObject().Name() == Survivor) continue;
        Affect(*collider);
    }
}

// The checks do not exclude one another: one object may make a sound, be killed and have its body
// pushed.
void exploze::Affect(Engine::Collider& collider) {
    Engine::GameObject& object = collider.GameObject();
    if (object.Tag() == Tags::Ragdolly) PlayCry(object);
    if (object.Tag() == Tags::Zniceny) {
        if (auto* source = SourceOf(object)) source->Play();
    }
    if (IsVictim(object)) {
        // Killed before it is destroyed, so that the death is handled while the object still
        // exists.
        if (auto* health = object.GetComponent<Health>()) health->Kill(DamageTypes::None);
        Engine::Destroy(&object);
    }
    if (auto* body = collider.AttachedRigidbody())
        body->AddExplosionForce(power, Transform().Position(), radius, UpwardsModifier);
}

void exploze::PlayCry(Engine::GameObject& body) {
    if (ragdoly.empty()) {
        Engine::Debug::LogWarning("exploze: {0} has no cries for {1}", GameObject().Name(), body.Name());
        return;
    }
    // The upper bound is exclusive, so three cries give an index from 0 to 2.
    if (auto* source = SourceOf(body))
        source->PlayOneShot(ragdoly[Engine::Random::Range(0, static_cast<int>(ragdoly.size()))]);
}

}  // namespace App::Combat

#include "combat/BreakableItemInstantiate.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace App::Vehicles {

void BreakableItemInstantiate::OnCollisionEnter(const Engine::Collision& collision) {
    const std::optional<float> hit = BreakingHit(collision, VehicleThreshold);
    if (!hit) return;
    // Even a prop that cannot break is knocked loose by a hit this hard.
    if (auto* body = GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(false);
    momentum = *hit;
    BreakIntoReplacement();
}

void BreakableItemInstantiate::OnLaserDamage() {
    momentum = LaserMomentum;
    BreakIntoReplacement();
}

void BreakableItemInstantiate::BreakIntoReplacement() {
    if (!Prefab || broken) return;
    Engine::GameObject* replacement = MakeReplacement();
    if (auto* body = replacement->GetComponent<Engine::Rigidbody>())
        body->AddForce(BreakImpulse(), Engine::ForceMode::Impulse);
    if (auto* sound = replacement->GetComponent<Engine::AudioSource>()) sound->Play();
}

void BreakableItemInstantiate::DestroyByForce(const glm::vec3& force, float massModifier) {
    if (!Prefab || broken) return;
    Engine::GameObject* replacement = MakeReplacement();
    if (auto* nextStage = replacement->GetComponent<BreakableItemInstantiate>())
        nextStage->DestroyByForce(force, massModifier);
}

// The prop is broken and gone whatever its replacement is: a replacement that cannot break again is debris.
Engine::GameObject* BreakableItemInstantiate::MakeReplacement() {
    broken = true;
    Engine::GameObject* replacement = Engine::Instantiate(*Prefab, Transform().Position(), Transform().Rotation());
    DynamicObject = replacement;
    OnBreaked();
    Engine::Destroy(&GameObject());
    return replacement;
}

}  // namespace App::Vehicles

#include "combat/BreakableItemInstantiate.h"

#include "platform/core/World.h"

namespace App::Vehicles {

void BreakableItemInstantiate::DestroyByForce(const glm::vec3& force, float massModifier) {
    if (!Prefab) return;
    auto* replacement = Engine::Instantiate(*Prefab, Transform().Position(), Transform().Rotation());
    OnBreaked();
    auto* nextStage = replacement->GetComponent<BreakableItemInstantiate>();
    if (!nextStage) return;
    nextStage->DestroyByForce(force, massModifier);
    Engine::Destroy(&GameObject());
}

void BreakableItemInstantiate::OnBreaked() {
    Breaked.Raise(*this);
    Breaked.Clear();
}

}  // namespace App::Vehicles

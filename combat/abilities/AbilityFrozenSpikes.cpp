/*
 * Decides when a burst around the owner is worth firing and sets it off at the owner's position,
 * ignoring the position passed in.
 */
#include "combat/abilities/AbilityFrozenSpikes.h"

#include <span>

#include "combat/ProgressiveExplosion.h"
#include "foundation/health/Health.h"
#include "platform/physics/Physics.h"

namespace App::Abilities {

namespace {
// Enemies must stand well inside the blast before it is worth setting off.
constexpr float CheckRadiusShare = 0.75f;
}  // namespace

void AbilityFrozenSpikes::OnInitialized() {
    Engine::GameObject* owner = Owner();
    health = owner ? owner->GetComponent<Health>() : nullptr;
    explosion = GetComponent<Combat::ProgressiveExplosion>();
    // Read once here, so later changes to the blast's Radius are not followed. A Radius of 4 gives
    // a check radius of 3.
    checkRadius = explosion ? CheckRadiusShare * explosion->Radius : 0.0f;
}

bool AbilityFrozenSpikes::OnHasValidConditions() const {
    // Staying valid while running keeps AbilityManager::CheckPassives from ending the burst as
    // soon as health recovers or the enemies leave.
    if (IsRunning()) return true;
    Health* own = health.Get();
    Engine::GameObject* owner = Owner();
    if (!own || !owner || own->Dead() || own->GetCurrentHealth() > healthThreshold) return false;
    // Only the count matters, so a full buffer of MaxColliders still answers correctly.
    return Engine::Physics::OverlapSphereNonAlloc(owner->Transform().Position(), checkRadius, std::span(colliders),
                                                  layerMask) > 0;
}

void AbilityFrozenSpikes::OnActivated(const glm::vec3&) {
    Engine::GameObject* owner = Owner();
    if (!owner) return;
    const glm::vec3 at = owner->Transform().Position();
    Transform().SetPosition(at);
    if (auto* blast = explosion.Get()) blast->Explode(at, owner);
}

}  // namespace App::Abilities

/*
 * Paralyses the target when the ice starts and deals it lethal-sized damage when the ice ends, in
 * the name of the effect's owner.
 */
#include "combat/abilities/IceCrystalAbilityEffect.h"

#include "foundation/health/Health.h"
#include "foundation/health/IParalyzable.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"

namespace App::Abilities {

// Searches the scene's ice effects on each call, so its cost grows with their number.
bool IceCrystalAbilityEffect::IsFrozen(const Engine::GameObject& target) {
    for (const auto* ice : Engine::FindObjectsOfType<IceCrystalAbilityEffect>())
        if (ice->IsActive() && ice->Target() == &target) return true;
    return false;
}

void IceCrystalAbilityEffect::OnActivate() {
    if (auto* block = crystal.Get()) block->SetActive(true);
    Engine::GameObject* target = Target();
    if (!target) return;
    if (auto* paralyzable = target->GetComponentInChildren<IParalyzable>())
        paralyzable->Paralyze(duration);
    else
        Engine::Debug::LogError("Frozen enemy '{0}' cannot be paralysed: it has no IParalyzable.", target->Name());
}

void IceCrystalAbilityEffect::OnDeactivate() {
    Engine::GameObject* target = Target();
    auto* health = target ? target->GetComponent<Health>() : nullptr;
    if (!health || health->Dead()) return;
    // The full maximum covers whatever is left: an enemy at 30 of 100 takes 100. The check for
    // Dead above keeps a corpse from being hit again.
    health->ApplyDamage(health->MaxHealth(), 0, Owner());
}

}  // namespace App::Abilities

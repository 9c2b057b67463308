/*
 * Moves the mine to the aim point and sets off its burst, which reports each Health it reaches
 * through the callback bound once in OnInitialized. The callback chooses by tag: an enemy gets a
 * pooled ice block, any other target gets frost overlays and a direct call to its IParalyzable
 * components. The overlays are collected in effects during the activation, and OnDeactivated hides
 * those still held before emptying the list. Ice blocks are not collected, so their end does not
 * depend on the mine.
 */
#include "combat/abilities/AbilityFrozenMine.h"

#include "combat/ProgressiveExplosion.h"
#include "combat/abilities/AbilityEffect.h"
#include "foundation/classification/Tags.h"
#include "foundation/effects/AddMaterialOnHitEffect.h"
#include "foundation/effects/EffectsManager.h"
#include "foundation/health/Health.h"
#include "foundation/health/IParalyzable.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/particles/EffectSettings.h"
#include "platform/rendering/Renderer.h"

namespace App::Abilities {

namespace {
// A reservation, not a limit: with more overlays than this the vector simply grows.
constexpr std::size_t OverlaysCapacity = 64;
}

void AbilityFrozenMine::OnInitialized() {
    effects.reserve(OverlaysCapacity);
    if (auto* blast = explosion.Get()) {
        blast->SetTargetHit([this](Health& target) { OnTargetHit(target); });
        blast->SetOwner(Owner());
    }
}

// Showing the ability object sets a blast off at once, before the mine stands at the new point: the burst is
// started again here, from where the mine now is.
void AbilityFrozenMine::OnActivated(const glm::vec3& position) {
    Transform().SetPosition(position);
    if (auto* blast = explosion.Get()) blast->Explode(blast->Transform().Position(), Owner());
}

void AbilityFrozenMine::OnTargetHit(Health& target) {
    Engine::GameObject& object = target.GameObject();
    if (object.CompareTag(Tags::Enemy)) {
        Freeze(object);
        return;
    }
    Overlay(object);
    Paralyze(object);
}

void AbilityFrozenMine::Freeze(Engine::GameObject& enemy) {
    // Looked up when used: the characters of the menu carry their powers too, in a scene without effects.
    auto* manager = ServiceLocator::Get<Effects::EffectsManager>();
    auto* ice = manager ? manager->GetEffect<Effects::GameplayEffect>(frozenEffect) : nullptr;
    if (!ice) return;
    ice->Activate(enemy.Transform().Position());
    // The block is placed first, then its AbilityEffect learns who froze whom: the mine's owner
    // and the enemy.
    if (auto* crystal = ice->GetComponent<AbilityEffect>()) crystal->Activate(Owner(), &enemy, nullptr);
}

void AbilityFrozenMine::Overlay(Engine::GameObject& target) {
    auto* manager = ServiceLocator::Get<Effects::EffectsManager>();
    if (!manager) return;
    // One overlay per renderer, so a target with three renderers adds three entries. When the pool
    // gives none, only that renderer goes without.
    for (Engine::Renderer* renderer : target.GetComponentsInChildren<Engine::Renderer>()) {
        auto* overlay = manager->GetEffect<Effects::AddMaterialOnHitEffect>(effectPrefab);
        if (!overlay) continue;
        Engine::Transform& at = renderer->Transform();
        overlay->Activate(at.Position(), &at);
        overlay->Transform().SetLocalPosition(glm::vec3(0.0f));
        overlay->UpdateMaterial(&at);
        effects.push_back({overlay, overlay->Generation()});
    }
}

void AbilityFrozenMine::Paralyze(Engine::GameObject& target) const {
    for (IParalyzable* paralyzable : target.GetComponents<IParalyzable>()) paralyzable->Paralyze(Duration);
}

void AbilityFrozenMine::OnDeactivated() {
    Ability::OnDeactivated();
    for (const LaidOverlay& laid : effects) {
        auto* overlay = laid.effect.Get();
        // The generation is compared because the reference alone still resolves after the pool has
        // reissued the object: laid at generation 3 and now at 4, it is skipped.
        if (!overlay || overlay->Generation() != laid.generation || !overlay->GameObject().ActiveSelf()) continue;
        if (auto* settings = overlay->EffectSettings()) settings->SetIsVisible(false);
    }
    effects.clear();
}

}  // namespace App::Abilities

/*
 * Casts a ray each frame and turns the result into what the beam shows. A new collider goes
 * through LeaveHit and then EnterHit, which lays overlays or shows those already there; the same
 * collider only keeps them visible. Update does nothing until Start has found the settings that
 * give range, layers and radius. Leaving an object hides its overlays without handing them back to
 * the pool, so a later EnterHit can find them under the object and show them again.
 */
#include "foundation/effects/LineProjectileCollisionBehaviour_Optimized.h"

#include <glm/glm.hpp>

#include "foundation/effects/AddMaterialOnHitEffect.h"
#include "foundation/effects/EffectsManager.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/particles/EffectSettings.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/LineRenderer.h"
#include "platform/rendering/Renderer.h"

namespace App::Effects {

LineProjectileCollisionBehaviour_Optimized::LineProjectileCollisionBehaviour_Optimized() {
    effectOnHitParticles.reserve(ListCapacity);
    activeMaterials.reserve(ListCapacity);
    renderers.reserve(ListCapacity);
}

// A copy is a new beam: it takes the scene-set parts and finds everything else on its own first frame.
LineProjectileCollisionBehaviour_Optimized::LineProjectileCollisionBehaviour_Optimized(
    const LineProjectileCollisionBehaviour_Optimized& other)
    : Behaviour(other),
      effectOnHit(other.effectOnHit),
      effectOnHiPrefab(other.effectOnHiPrefab),
      particlesScale(other.particlesScale),
      goLight(other.goLight),
      isCenterLightPosition(other.isCenterLightPosition),
      lineRenderers(other.lineRenderers) {
    effectOnHitParticles.reserve(ListCapacity);
    activeMaterials.reserve(ListCapacity);
    renderers.reserve(ListCapacity);
}

// Resolves the impact, scale and light transforms and the impact's particle systems once. An
// object set after this does not change what Update moves.
void LineProjectileCollisionBehaviour_Optimized::Start() {
    if (effectOnHit) {
        tEffectOnHit = &effectOnHit->Transform();
        for (auto* system : effectOnHit->GetComponentsInChildren<Engine::ParticleSystem>(true))
            effectOnHitParticles.emplace_back(system);
    }
    if (particlesScale) tParticleScale = &particlesScale->Transform();
    FindEffectSettings();
    if (goLight) tLight = &goLight->Transform();
    effectsManager = ServiceLocator::Get<EffectsManager>();
    isInitializedOnStart = true;
}

// Each step up searches a wider subtree, so the nearest ancestor with settings in its subtree
// wins. The loop starts from the parent, so a beam without one finds no settings.
void LineProjectileCollisionBehaviour_Optimized::FindEffectSettings() {
    // The settings sit on the effect's root or one of its parts, so each parent's subtree is searched in turn.
    for (Engine::Transform* t = &Transform(); t->Parent(); t = t->Parent()) {
        effectSettings = t->Parent()->GetComponentInChildren<Engine::EffectSettings>();
        if (effectSettings) return;
    }
    Engine::Debug::Log("{0}: no EffectSettings found above the beam; it is neither cast nor drawn.", ToString());
}

void LineProjectileCollisionBehaviour_Optimized::OnEnable() {
    // Start makes the first lookup. Later enables repeat it, so a beam switched on again takes the
    // manager registered by then.
    if (isInitializedOnStart) effectsManager = ServiceLocator::Get<EffectsManager>();
}

void LineProjectileCollisionBehaviour_Optimized::OnDisable() {
    LeaveHit();
}

void LineProjectileCollisionBehaviour_Optimized::Update() {
    if (!effectSettings) return;
    const glm::vec3 start = Transform().Position();
    const glm::vec3 direction = Transform().Forward();
    glm::vec3 end = start + direction * effectSettings->MoveDistance();

    Engine::RaycastHit current;
    // The ray reaches one unit past the drawn length. With a MoveDistance of 10, a hit at 10.6
    // draws the beam 10.6 long, while a miss draws it 10 long.
    if (Engine::Physics::Raycast(start, direction, current, effectSettings->MoveDistance() + 1.0f,
                                 effectSettings->LayerMask())) {
        // Copied only on a hit, so after a miss the impact effect still turns towards the last
        // surface that was hit.
        hit = current;
        end = hit.point;
        if (hit.collider != oldRaycastHit.Get()) {
            // LeaveHit comes first because it clears both the remembered collider and the overlay
            // list, which the next two lines fill for the new hit.
            LeaveHit();
            oldRaycastHit = hit.collider;
            EnterHit();
            if (effectOnHit) PlayImpact(true);
        } else {
            SetOverlaysVisible(true);
        }
        // Pulled back towards the beam's start by the radius: a hit 8 units away with a radius of
        // 0.5 puts the impact effect at 7.5.
        if (tEffectOnHit) tEffectOnHit->SetPosition(hit.point - direction * effectSettings->ColliderRadius());
    } else if (effectOnHit) {
        PlayImpact(false);
    }
    if (tEffectOnHit) tEffectOnHit->LookAt(hit.point + hit.normal);
    if (isCenterLightPosition && tLight) tLight->SetPosition((start + end) * 0.5f);
    for (const auto& line : lineRenderers) {
        if (!line) continue;
        line->SetPosition(0, end);
        line->SetPosition(1, start);
    }
    // The x scale is half the beam's length, so a beam 10 units long gets 5.
    if (tParticleScale) tParticleScale->SetLocalScale({glm::distance(start, end) * 0.5f, 1.0f, 1.0f});
}

// Takes one of three ways: without an overlay template or a target transform it only tells the
// settings' collision handler; overlays already on the target are adopted; otherwise each renderer
// found gets one from the pool.
void LineProjectileCollisionBehaviour_Optimized::EnterHit() {
    Engine::EffectCollisionInfo collision{hit};
    Engine::Transform* target = hit.Transform();
    if (!effectOnHiPrefab || !target) {
        effectSettings->OnCollisionHandler(collision);
        return;
    }
    activeMaterials.clear();
    auto laid = target->GetComponentsInChildren<AddMaterialOnHitEffect>();
    // Adopting what an earlier visit or another beam has laid keeps overlays from piling up on the
    // same renderers.
    if (!laid.empty()) {
        for (AddMaterialOnHitEffect* overlay : laid) activeMaterials.emplace_back(overlay);
        SetOverlaysVisible(true);
        return;
    }
    if (!effectsManager) return;  // the service lookup has logged the miss
    // Collected before any overlay is added, so that the overlays' own renderers are not covered in turn.
    const auto found = target->GetComponentsInChildren<Engine::Renderer>();
    renderers.assign(found.begin(), found.end());
    for (Engine::Renderer* renderer : renderers) {
        auto* overlay = effectsManager->GetEffect<AddMaterialOnHitEffect>(effectOnHiPrefab);
        if (!overlay) continue;  // the pool has logged why
        // The position given here is a world one and only a placeholder: once the overlay hangs
        // under the renderer, the next line moves it to that renderer's own origin.
        overlay->Activate(glm::vec3(0.0f), &renderer->Transform());
        overlay->Transform().SetLocalPosition(glm::vec3(0.0f));
        overlay->UpdateMaterial(hit);
        activeMaterials.emplace_back(overlay);
    }
    renderers.clear();
}

void LineProjectileCollisionBehaviour_Optimized::LeaveHit() {
    SetOverlaysVisible(false);
    activeMaterials.clear();
    // With the collider forgotten, the next hit counts as new even on the same object, so a beam
    // that is enabled again runs EnterHit.
    oldRaycastHit = nullptr;
}

void LineProjectileCollisionBehaviour_Optimized::SetOverlaysVisible(bool value) const {
    // The overlays hang under the object that was hit and may be destroyed with it; such entries
    // read null and are passed over.
    for (const auto& overlay : activeMaterials)
        if (overlay && overlay->EffectSettings()) overlay->EffectSettings()->SetIsVisible(value);
}

// Play is asked for only when the collider changes, so the impact is not started anew each frame;
// stop is repeated on every frame that misses.
void LineProjectileCollisionBehaviour_Optimized::PlayImpact(bool play) const {
    for (const auto& system : effectOnHitParticles) {
        if (!system) continue;
        if (play)
            system->Play(false);
        else
            system->Stop(false);
    }
}

}  // namespace App::Effects

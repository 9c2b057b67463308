#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {
class Collider;
class EffectSettings;
class LineRenderer;
class ParticleSystem;
class Renderer;
}  // namespace Engine

namespace App::Effects {

class AddMaterialOnHitEffect;
class EffectsManager;

// A beam: casts a ray along its forward axis each frame, draws its lines to what it hits, keeps its impact
// effect and light on the beam, and lays pooled material overlays on every renderer of the object it hits.
// The overlays stay while the beam rests on that collider and go when it moves to another or is disabled.
class LineProjectileCollisionBehaviour_Optimized : public Engine::Behaviour {
public:
    static constexpr std::size_t ListCapacity = 64;

    LineProjectileCollisionBehaviour_Optimized();
    LineProjectileCollisionBehaviour_Optimized(const LineProjectileCollisionBehaviour_Optimized& other);

    // Impact effect shown where the beam hits (optional).
    Engine::GameObject* EffectOnHit() const { return effectOnHit.Get(); }
    void SetEffectOnHit(Engine::GameObject* value) { effectOnHit = value; }
    // Overlay template laid on what the beam hits (optional); its root holds an AddMaterialOnHitEffect.
    const std::shared_ptr<Engine::Template>& EffectOnHiPrefab() const { return effectOnHiPrefab; }
    void SetEffectOnHiPrefab(std::shared_ptr<Engine::Template> value) { effectOnHiPrefab = std::move(value); }
    // Stretched along the beam (optional).
    Engine::GameObject* ParticlesScale() const { return particlesScale.Get(); }
    void SetParticlesScale(Engine::GameObject* value) { particlesScale = value; }
    Engine::GameObject* GoLight() const { return goLight.Get(); }
    void SetGoLight(Engine::GameObject* value) { goLight = value; }
    // Keep the light in the middle of the beam.
    bool IsCenterLightPosition() const { return isCenterLightPosition; }
    void SetIsCenterLightPosition(bool value) { isCenterLightPosition = value; }
    const std::vector<Engine::Ref<Engine::LineRenderer>>& LineRenderers() const { return lineRenderers; }
    void SetLineRenderers(std::vector<Engine::Ref<Engine::LineRenderer>> value) { lineRenderers = std::move(value); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FindEffectSettings();
    void EnterHit();
    void LeaveHit();
    void SetOverlaysVisible(bool value) const;
    void PlayImpact(bool play) const;

    Engine::Ref<Engine::GameObject> effectOnHit;
    std::shared_ptr<Engine::Template> effectOnHiPrefab;
    Engine::Ref<Engine::GameObject> particlesScale;
    Engine::Ref<Engine::GameObject> goLight;
    bool isCenterLightPosition = false;
    std::vector<Engine::Ref<Engine::LineRenderer>> lineRenderers;

    Engine::Ref<Engine::EffectSettings> effectSettings;
    Engine::Ref<Engine::Transform> tLight;
    Engine::Ref<Engine::Transform> tEffectOnHit;
    Engine::Ref<Engine::Transform> tParticleScale;
    // The latest hit; only its point and normal are read after the frame it was cast in.
    Engine::RaycastHit hit;
    // The collider of the hit the overlays were last laid on; kept as a handle so a destroyed one reads null.
    Engine::Ref<Engine::Collider> oldRaycastHit;
    bool isInitializedOnStart = false;
    Engine::Ref<EffectsManager> effectsManager;
    std::vector<Engine::Ref<Engine::ParticleSystem>> effectOnHitParticles;
    std::vector<Engine::Ref<AddMaterialOnHitEffect>> activeMaterials;
    std::vector<Engine::Renderer*> renderers;  // scratch of one hit, never kept across calls
};

}  // namespace App::Effects

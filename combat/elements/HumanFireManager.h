#pragma once

#include <memory>

#include "combat/elements/ClothesManager.h"
#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/IResetable.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace App {
class AudioClipsScriptableObject;
class Health;
namespace Particles {
class ParticlesGroup;
}
}  // namespace App

namespace App::Combat {

class MeshSurfaceEffect;

// Fire, acid and electricity on a human (the player or an AI human). Flames collect heat that sets the human
// on fire; a burn lasts 11 s, hurts every 2 s and makes the human yell; a shock lasts 2 s. All damage is
// credited to whoever caused it.
class HumanFireManager : public Engine::Behaviour, public IResetable {
public:
    static constexpr float YellDelay = 1.5f;
    static constexpr float HeatDamage = 2.0f;
    static constexpr float PlayerHeatDamage = 1.0f;
    static constexpr float HitDamage = 25.0f;
    static constexpr float PlayerHitDamage = 12.5f;
    static constexpr float BurnSeconds = 11.0f;
    static constexpr float HitInterval = 2.0f;
    static constexpr float ElectricitySeconds = 2.0f;
    static constexpr float HeatFallPerSecond = 0.2f;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void ResetStates() override;

    // Flames touching the human, an amount per physics step.
    void Heat(float amount, Engine::GameObject* agressor);
    // Sets the human on fire, or burns it with acid; a running burn is extended and takes the new kind.
    void StartFire(Engine::GameObject* agressor, bool acidType);
    void StopFire();
    // Does nothing, not even the damage, on a human without electric effects.
    void StartElectricity(Engine::GameObject* agressor, float damage);
    void StopElectricity();

    bool IsBurning() const { return stopTimer.InProgress(); }
    bool IsBurningByAcid() const { return IsBurning() && typeIsAcid; }
    bool IsElectrified() const { return electricityTimer.InProgress(); }

    float HeatValue() const { return heat; }
    Engine::GameObject* Agressor() const { return agressor.Get(); }

    void SetYellClips(std::shared_ptr<AudioClipsScriptableObject> value) { yellClips = std::move(value); }
    void SetAudioSource(Engine::AudioSource* value) { audioSource = value; }
    void SetFireEffects(MeshSurfaceEffect* rendererUpdater, Particles::ParticlesGroup* particlesGroup);
    void SetAcidEffects(MeshSurfaceEffect* rendererUpdater, Particles::ParticlesGroup* particlesGroup);
    void SetElectricEffects(MeshSurfaceEffect* rendererUpdater, Particles::ParticlesGroup* particlesGroup);
    Engine::GameObject* Mesh() const { return mesh.Get(); }
    void SetMesh(Engine::GameObject* value) { mesh = value; }
    void SetMesh2(Engine::GameObject* value) { mesh2 = value; }
    void SetClothesManager(ClothesManager* value) { clothesManager = value; }

private:
    static constexpr float MeshSwapDelay = 0.3f;
    static constexpr float RetickShare = 0.3f;
    static constexpr float YellShare = 0.8f;

    bool HasElectricEffects() const;
    // The worn shirt when the human has clothes, else the body mesh.
    Engine::GameObject* EffectTarget() const;
    void Bind(MeshSurfaceEffect& effect) const;
    void Yell();
    void UpdateYell();

    std::shared_ptr<AudioClipsScriptableObject> yellClips;
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<MeshSurfaceEffect> rendererUpdater;
    Engine::Ref<Particles::ParticlesGroup> particlesGroup;
    Engine::Ref<MeshSurfaceEffect> acidRendererUpdater;
    Engine::Ref<Particles::ParticlesGroup> acidParticlesGroup;
    Engine::Ref<MeshSurfaceEffect> electricRendererUpdater;
    Engine::Ref<Particles::ParticlesGroup> electricParticlesGroup;
    Engine::Ref<Engine::GameObject> mesh;
    Engine::Ref<Engine::GameObject> mesh2;
    Engine::Ref<ClothesManager> clothesManager;
    Engine::Ref<Health> health;
    DurationTimer stopTimer;
    DurationTimer hitTimer;
    DurationTimer yellDelayTimer;
    DurationTimer electricityTimer;
    DurationTimer meshSwapTimer;
    Engine::Ref<Engine::GameObject> agressor;
    bool isPlayer = false;
    float heat = 0.0f;
    bool typeIsAcid = false;
};

}  // namespace App::Combat

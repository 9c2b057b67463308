#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class AudioSource;
class ParticleSystem;
class Renderer;
}  // namespace Engine

namespace App::Combat {

class MeshSurfaceEffect;

// The flames on a burned skeleton: they shrink, rise and fall silent, and after ten seconds the glowing
// overlay leaves the bones. An acid skeleton carries no flames.
class RedSkeletonEffect : public Engine::Behaviour {
public:
    RedSkeletonEffect();

    void OnEnable() override;
    void Update() override;

    // Keeps only the skeleton's own material, dropping the overlay.
    void DestroyEffects();

    void SetMeshUpdater(MeshSurfaceEffect* value) { meshUpdater = value; }
    void SetEffectMesh(Engine::GameObject* value) { EffectMesh = value; }
    void SetFire(Engine::ParticleSystem* flames, Engine::ParticleSystem* sparks);
    void SetAudio(Engine::AudioSource* value) { Audio = value; }
    void SetIsAcid(bool value) { IsAcid = value; }
    void SetMultip(float value) { multip = value; }
    float Cas10Left() const { return Cas10; }
    bool Ended() const { return End; }

private:
    static constexpr float OverlaySeconds = 10.0f;
    static constexpr float FlameSizeEnd = 0.5f;

    Engine::Ref<MeshSurfaceEffect> meshUpdater;
    Engine::Ref<Engine::GameObject> EffectMesh;
    std::array<Engine::Ref<Engine::ParticleSystem>, 2> Fire;
    Engine::Ref<Engine::Renderer> RendererMesh;
    float Cas10 = OverlaySeconds;
    bool End = false;
    Engine::Ref<Engine::AudioSource> Audio;
    float multip = 1.0f;
    bool IsAcid = false;
};

}  // namespace App::Combat

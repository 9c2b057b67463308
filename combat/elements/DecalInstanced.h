#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class AudioSource;
class ParticleSystem;
class Template;
}  // namespace Engine

namespace App::Combat {

// The fire left by a molotov: it stamps a burn mark on the nearest surface when it flares up, then dies down.
class DecalInstanced : public Engine::Behaviour {
public:
    static constexpr float RayLength = 1.0f;

    // The bottle has burst here: the flames flare up and the mark goes on the first surface within reach.
    void Ignition();
    void Update() override;

    void SetDecalPrefab(std::shared_ptr<Engine::Template> value) { DecalPrefab = std::move(value); }
    void SetFire(Engine::ParticleSystem* value) { Fire = value; }
    void SetExlosion(Engine::Transform* value) { Exlosion = value; }
    void SetAudio(Engine::AudioSource* value) { Audio = value; }
    // The mark of the last ignition, null when no surface was within reach.
    Engine::GameObject* Decal() const { return decal.Get(); }
    bool Ended() const { return End; }

private:
    static constexpr float FlameSizeEnd = 0.5f;

    std::shared_ptr<Engine::Template> DecalPrefab;
    Engine::Ref<Engine::ParticleSystem> Fire;
    Engine::Ref<Engine::Transform> Exlosion;
    bool End = false;
    Engine::Ref<Engine::AudioSource> Audio;
    Engine::Ref<Engine::GameObject> decal;
};

}  // namespace App::Combat

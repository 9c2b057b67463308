#pragma once

#include <memory>
#include <vector>

#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/IResetable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace Engine

namespace App {
class Health;
class HitHandler;
}  // namespace App

namespace App::Player {

class GlideController;
class RagdollHelper;

// Decides when a humanoid falls by itself (vehicle hits, glide crashes, death) and when it gets up again.
class RagdollInteractor : public Engine::Behaviour, public IResetable {
public:
    static constexpr float StandUpDelay = 2.0f;

    std::vector<std::shared_ptr<Engine::AudioClip>> deathSoundClips;
    // While set the humanoid never gets up by itself (arrest, sticky rockets).
    bool standUpBlocked = false;

    void OnCreate() override;
    void OnDestroy() override;
    void OnDisable() override { scream = false; }
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override { HandleContact(collision); }
    void OnCollisionStay(const Engine::Collision& collision) override { HandleContact(collision); }
    void ResetStates() override;

private:
    static constexpr float MovingHipsSpeed = 0.2f;

    void OnRagdolled(bool ragdolled);
    void HandleContact(const Engine::Collision& collision);
    bool HitByVehicle(const Engine::Collision& collision);
    void HitByGlide(const Engine::Collision& collision);
    bool GlideCrashable() const;

    Engine::Ref<RagdollHelper> ragdollHelper;
    Engine::Ref<Health> health;
    Engine::Ref<HitHandler> hitHandler;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Engine::Rigidbody> hipsRigidbody;
    Engine::Ref<GlideController> playerGlideController;
    DurationTimer standUpTimer;
    Engine::Ref<Engine::AudioSource> audio;
    bool scream = false;
    bool isPlayer = false;
    Engine::EventHandle ragdolledHandle;
};

}  // namespace App::Player

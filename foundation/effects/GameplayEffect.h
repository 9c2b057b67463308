#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class ParticleSystem;
}

namespace App::Effects {

// A short-lived effect handed out by an EffectsManager pool. It places itself, plays its particle systems,
// switches itself off after its set time and goes back to its pool; nothing creates or destroys it in play.
class GameplayEffect : public Engine::Behaviour {
public:
    using ReturnToCacheCallback = std::function<void(GameplayEffect&)>;

    // Life time after activation; 0 or less keeps the effect until its user deactivates it.
    float DeactivationTime() const { return deactivationTime; }
    void SetDeactivationTime(float value) { deactivationTime = value; }

    // Called by the pool once, right after it made the instance.
    void Initialize(ReturnToCacheCallback returnToCacheCallback);
    // Under parentOverride when one is given (world placement kept), then at the world position.
    void Activate(const glm::vec3& position, Engine::Transform* parentOverride = nullptr);
    // Ends the effect now and hands it back to its pool.
    void Deactivate();
    // Ends the effect that many seconds from now.
    void Deactivate(float duration);
    // Bumped by every Activate: a user that kept an instance tells by it whether the pool has handed that
    // instance to someone else since.
    unsigned Generation() const { return generation; }

    void Update() override;

protected:
    // Runs the life time again from now (only when the effect has one).
    void ResetTimer();

    virtual void OnInitialize() {}
    virtual void OnActivate() {}
    virtual void OnDeActivate() {}
    virtual void OnUpdate() {}

private:
    float deactivationTime = 0.0f;
    DurationTimer timer;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particles;
    Engine::Ref<Engine::Transform> parentOrginal;
    ReturnToCacheCallback returnToCache;
    unsigned generation = 0;
};

}  // namespace App::Effects

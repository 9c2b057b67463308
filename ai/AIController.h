#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace App::AI {

// Base of the state-machine bodies: the enemy tank, the enemy mech and the companion dog. The owner (a
// spawner, the dog) calls Initialize once and then Spawn; the hooks are empty here so that a body overrides
// only the steps it has.
class AIController : public Engine::Behaviour {
public:
    // Raised once, with this controller, when its object is destroyed; the subscribers are dropped then.
    Engine::Event<AIController*> ControllerDestroy;

    void Initialize() { OnInitialize(); }
    void Spawn(const glm::vec3& position) { OnSpawn(position); }
    void Despawn() { OnDespawn(); }
    void Respawn() { OnRespawn(); }

    // Runs from the first frame on, initialized or not: a body without a machine yet does nothing in it.
    void Update() override { OnUpdate(); }
    void OnDestroy() override;

protected:
    virtual void OnInitialize() {}
    virtual void OnSpawn(const glm::vec3& /*position*/) {}
    virtual void OnDespawn() {}
    virtual void OnRespawn() {}
    virtual void OnUpdate() {}
};

}  // namespace App::AI

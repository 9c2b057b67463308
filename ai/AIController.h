#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace App::AI {

// The AI body of a war vehicle (the enemy tank, the enemy mech) or a dog. The bodies' state machines come
// with those vehicles; what is here is what their spawners and the wanted level already need: the body's
// type and the notice that it is gone.
class AIController : public Engine::Behaviour {
public:
    // Raised once, when the body's object is destroyed.
    Engine::Event<> Destroyed;

    void OnDestroy() override { Destroyed.Raise(); }
};

// The body of the enemy mech; the wanted level tells it from a tank by its type.
class MechAIController : public AIController {};

}  // namespace App::AI

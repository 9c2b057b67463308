#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace App {

// Forwards the engine's per-physics-step notice that a collider stays inside this object's trigger, so that a
// weapon or cannon can listen to a trigger on a child object.
class TriggerStaySensor : public Engine::Behaviour {
public:
    Engine::Event<Engine::Collider&> OnTriggerStayEvent;

    void OnTriggerStay(Engine::Collider& other) override { OnTriggerStayEvent.Raise(other); }
};

}  // namespace App

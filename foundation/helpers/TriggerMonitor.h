#pragma once

#include "platform/core/Object.h"

namespace App {

// Remembers that a collider is still inside its owner's trigger. The engine reports a staying collider once
// per physics step, after the owners' own physics step; the mark of one step therefore keeps the collider
// "inside" through the whole next step and is dropped at the start of the step after, if no new report came.
// T is the kind of object the owner is told about (a collider, usually).
template <class T>
class TriggerMonitor {
public:
    // From the owner's trigger-stay notice.
    void MarkTrigger(T* value) {
        trigger = value;
        markedTrigger = value;
    }
    void MarkTriggerExit() {
        trigger = nullptr;
        markedTrigger = nullptr;
    }
    // From the owner's physics step, which runs before that step's trigger notices.
    void FixedUpdate() {
        if (!markedTrigger) trigger = nullptr;
        markedTrigger = nullptr;
    }

    T* GetTrigger() const { return trigger.Get(); }
    // What was marked since the last physics-step call (this step's choice so far), or nothing.
    T* GetMarkedTrigger() const { return markedTrigger.Get(); }
    // A destroyed object counts as gone.
    bool IsTriggered() const { return static_cast<bool>(trigger); }

private:
    Engine::Ref<T> trigger;
    Engine::Ref<T> markedTrigger;
};

}  // namespace App

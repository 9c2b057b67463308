#pragma once

#include "foundation/helpers/TriggerMonitor.h"
#include "platform/core/Component.h"

namespace Engine {
class Collider;
}

namespace App::Vehicles {

// Marks the door handle triggers (tag "HandleTrigger") that the character's own trigger touches, one physics
// step at a time, so that a driver knows which vehicle it may enter.
class VehicleHandleSensor : public Engine::Behaviour {
public:
    // A handle trigger is touched (marked in the last physics step); GetTrigger is that trigger, or none.
    bool Triggered() const { return handle.IsTriggered(); }
    Engine::Transform* GetTrigger() const { return handle.GetTrigger(); }

    // The handle a walk goes to; its touched mark starts clear.
    void SetTargetHandle(Engine::Transform* targetHandle);
    Engine::Transform* GetTargetHandle() const { return targetHandle.Get(); }
    // The character touches the target handle (marked in the last physics step); GetTargetTrigger is its
    // trigger while it does, else none.
    bool TargetTriggered() const { return target.IsTriggered(); }
    Engine::Transform* GetTargetTrigger() const { return target.GetTrigger(); }

    void FixedUpdate() override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    TriggerMonitor<Engine::Transform> handle;
    TriggerMonitor<Engine::Transform> target;
    Engine::Ref<Engine::Transform> targetHandle;
};

}  // namespace App::Vehicles

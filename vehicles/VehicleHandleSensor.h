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
    // The handle trigger touched in the last physics step, or none.
    Engine::Transform* TouchedHandle() const;

    // The handle a walk goes to; its touched mark starts clear.
    void SetTargetHandle(Engine::Transform* targetHandle);
    Engine::Transform* TargetHandle() const { return targetHandle.Get(); }
    // The character touches the target handle (marked in the last physics step).
    bool TargetTriggered() const;

    void FixedUpdate() override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    TriggerMonitor<Engine::Transform> handle;
    TriggerMonitor<Engine::Transform> target;
    Engine::Ref<Engine::Transform> targetHandle;
};

}  // namespace App::Vehicles

#pragma once

#include "foundation/helpers/TriggerMonitor.h"
#include "platform/core/Component.h"
#include "vehicles/VehicleComponents.h"

namespace Engine {
class Collider;
}

namespace App::Vehicles {

// In the player's children: marks a car (tag "Vehicle", kind Car) that touches this trigger, for the walk to
// its door.
class VehicleSensor : public Engine::Behaviour {
public:
    bool Triggered() const { return car.IsTriggered(); }
    VehicleComponents* Components() const { return car.GetTrigger(); }

    void FixedUpdate() override { car.FixedUpdate(); }
    void OnTriggerStay(Engine::Collider& other) override;

private:
    TriggerMonitor<VehicleComponents> car;
};

}  // namespace App::Vehicles

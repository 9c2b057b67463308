#pragma once

#include "foundation/classification/VehicleType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace App::Player {
class CharacterControl;
}

namespace App::Vehicles {

class VehicleComponents;
class VehicleHandleSensor;

// One per vehicle kind on every humanoid able to drive. Run binds the character to the vehicle behind the
// door handle it touches; Stop is the request to leave. The boarding and leaving animations belong to each
// kind; until a kind has them the character counts as seated from Run to Stop.
class AbstractVehicleDriver : public Engine::Behaviour {
public:
    explicit AbstractVehicleDriver(VehicleType driverType) : driverType(driverType) {}

    Engine::Event<> BeforeRun;
    Engine::Event<> AfterRun;

    VehicleType DriverType() const { return driverType; }
    VehicleComponents* Vehicle() const { return vehicle.Get(); }

    void OnCreate() override;

    // No result: callers test Running afterwards.
    void Run(bool onlyThrowOutDriver, bool useTargetTrigger, bool isPassenger);
    virtual bool Runnable(bool useTargetTrigger) const;
    virtual bool Running() const { return running; }
    virtual void Stop();
    bool SittingInVehicle() const { return Running(); }

protected:
    // The vehicle behind the touched handle (the walk's target handle with useTargetTrigger), or none.
    VehicleComponents* TouchedVehicle(bool useTargetTrigger) const;

    bool running = false;

private:
    VehicleType driverType;
    Engine::Ref<VehicleComponents> vehicle;
    Engine::Ref<VehicleHandleSensor> handleSensor;
    Engine::Ref<Player::CharacterControl> characterControl;
};

}  // namespace App::Vehicles

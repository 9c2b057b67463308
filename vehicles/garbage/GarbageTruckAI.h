#pragma once

#include <vector>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App::Vehicles {
class AIVehicleModesHandler;
class CarController;
class ManualVehicleController;
class SkidBrake;
class TargettingVehicleController;
class VehicleModesHandler;
}  // namespace App::Vehicles

namespace App::Vehicles::Garbage {

class AIPointController;
class ContainerDetectorController;
class GarbageTruckManager;

// A garbage truck of the AI traffic that empties the full containers it passes: in traffic it looks every 2 s
// for a free approach point within 20 m, reserves it and drives there, switches near it to the container's
// finish point, manoeuvres the last metres itself, lifts the container with the gear, backs out and returns
// to traffic. It acts only while the truck is driven by the AI; the player's job target is reserved and never
// chosen.
class GarbageTruckAI : public Engine::Behaviour {
public:
    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The truck drove into a container's trigger: far off the line to the target, it backs up first.
    void CheckDistanceAndRotation();
    // The truck left a container's trigger: its work there is over.
    void StopCollect();

    Engine::Transform* Target() const;
    void SetTarget(Engine::Transform* target);
    AIPointController* ReservedPoint() const { return actualAIPoint.Get(); }
    bool Collecting() const { return collecting; }
    bool Reversing() const { return reversingTimer.Running(); }

private:
    void Search();
    void SteerAndAlign(float horizontalDistance);
    void Steer();
    void Align();
    void BeginLift();
    void BackOut();
    void ResetParameters();
    void ReleasePoint();
    void Reverse();
    void Stand();
    void Drive(float vertical, float horizontal);
    float AngleToTarget() const;
    void SetTopSpeed(float value);

    Engine::Ref<VehicleModesHandler> modes;
    Engine::Ref<AIVehicleModesHandler> aiModes;
    Engine::Ref<ManualVehicleController> manual;
    Engine::Ref<TargettingVehicleController> targeting;
    Engine::Ref<CarController> car;
    Engine::Ref<SkidBrake> skidBrake;
    Engine::Ref<GarbageTruckManager> manager;
    Engine::Ref<ContainerDetectorController> detector;
    float defaultTopSpeed = 0.0f;
    std::vector<Engine::Ref<Engine::GameObject>> containers;

    Engine::Ref<AIPointController> actualAIPoint;
    bool collecting = false;
    bool canMove = true;
    DurationTimer searchTimer;
    DurationTimer giveUpTimer;
    DurationTimer liftingTimer;
    DurationTimer reversingTimer;
};

}  // namespace App::Vehicles::Garbage

#pragma once

#include <glm/glm.hpp>

#include "ai/monitors/DeathTarget.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class GameObject;
}
namespace App::AI {
class CrewAIModule;
class DeathEnemiesMonitor;
}  // namespace App::AI

namespace App::Vehicles {

class AbstractVehicleDriver;
class AIVehicleModesHandler;
class SireneController;
class SkidBrake;
class TargettingVehicleController;
class VehicleComponents;
class VehicleModesHandler;

// An AI-driven emergency vehicle that attends dead bodies: every few seconds it looks for one near it, drives
// to it with the siren on, brakes when close (or when it has tried to get there long enough), and a few
// seconds later sends its driver out to attend the body. It acts only while the AI drives the vehicle; once
// the driver is out it idles until the vehicle has left AI mode, which his getting out does, and starts over
// when he drives it again. The police car and the ambulance differ in which bodies they take, their pacing
// and distances, and what else makes them stop.
class EmergencyVehicleAI : public Engine::Behaviour {
public:
    static constexpr float BodySearchRadius = 50.0f;
    static constexpr float ForcedBrakeDuration = 5.0f;
    static constexpr float GetOutDelay = 3.0f;
    // A car that cannot come within its brake distance stops after this anyway.
    static constexpr float ReachAllowance = 12.0f;

    // Set by the template; the police car may have none.
    Engine::Ref<SireneController> sirene;

    // The body this vehicle attends; empty when none.
    const AI::DeathTarget& DeathTarget() const { return deathTarget; }

    void OnCreate() override;
    void Update() override;

protected:
    virtual float FirstSearchDelay() const = 0;
    virtual float SearchInterval() const = 0;
    virtual float BrakeDistance() const = 0;
    // A search comes due while a body is still attended.
    virtual bool SearchesWhileAttending() const = 0;
    virtual AI::DeathTarget FindBody(const AI::DeathEnemiesMonitor& monitor, const glm::vec3& origin) const = 0;
    // Something besides a body makes the vehicle stop and send its driver out.
    virtual bool ChaseHolds() const { return false; }
    // A search after a targeted body found nothing.
    virtual void LoseTrack();
    // The driver component that takes the driver out of this vehicle.
    virtual AbstractVehicleDriver* DriverComponent(Engine::GameObject& driver) const;
    // The driver's duty module, which is handed the body; logged when missing.
    virtual AI::CrewAIModule* CrewModule(Engine::GameObject& driver) const = 0;
    // After the driver was told to get out.
    virtual void OnDriverSentOut(Engine::GameObject& driver) {}
    // The scene services, looked up once, in the first frame the AI drives: a parked car needs none.
    virtual void FindServices();

    void StopAttending();
    void StartSiren();
    void StopSiren();
    VehicleComponents* Vehicle() const { return vehicleComponents.Get(); }
    TargettingVehicleController* Targetting() const { return targettingVehicleController.Get(); }
    AIVehicleModesHandler* AIModes() const { return aiVehicleModesHandler.Get(); }

    bool targettingActivated = false;

private:
    void SearchBody();
    bool ShouldBrake() const;
    void Brake();
    void SendDriverOut();
    void HandOver(Engine::GameObject& driver);

    AI::DeathTarget deathTarget;
    Engine::Ref<VehicleComponents> vehicleComponents;
    Engine::Ref<VehicleModesHandler> vehicleModesHandler;
    Engine::Ref<AIVehicleModesHandler> aiVehicleModesHandler;
    Engine::Ref<TargettingVehicleController> targettingVehicleController;
    Engine::Ref<SkidBrake> skidBrake;
    Engine::Ref<AI::DeathEnemiesMonitor> deathEnemiesMonitor;
    bool servicesFound = false;
    DurationTimer getOutOffCarTimer;
    DurationTimer checkDeathsTimer;
    DurationTimer brakeTimer;
    bool driverIsGettingOut = false;
};

}  // namespace App::Vehicles

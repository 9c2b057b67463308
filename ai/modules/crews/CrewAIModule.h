#pragma once

#include <glm/glm.hpp>

#include "ai/AbstractAIScript.h"
#include "ai/NavmeshWalkerSpeed.h"
#include "ai/monitors/DeathTarget.h"
#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/IResetable.h"

namespace App::Player::Definition {
class PlayerAnimatorHandler;
}
namespace App::Vehicles {
class AbstractVehicleDriver;
class CarDriver;
class VehicleComponents;
class VehicleHandleSensor;
}  // namespace App::Vehicles

namespace App::AI {

class DeathEnemiesMonitor;
class NavmeshWalker;

// The duty of an emergency crew member who got out of his vehicle: go to the body the vehicle handed him,
// attend to it, look for the next one nearby every few seconds, and when none is left walk back to his own
// vehicle and get in, throwing out whoever took his seat. The police officer and the paramedic share these
// steps; what they do at a body, how close they must come and which bodies they take is their own.
class CrewAIModule : public AbstractAIScript, public IResetable {
public:
    static constexpr float SearchRadius = 30.0f;
    static constexpr float SearchInterval = 3.0f;
    // At the handle, the door is opened after this wait.
    static constexpr float OpenDoorsDelay = 0.8f;

    // The crew member's own vehicle, set by whoever seats him in it; none for a crew member on foot.
    Engine::Ref<Vehicles::VehicleComponents> myVehicle;

    // The body being attended; written by the vehicle before it lets its crew member out.
    const AI::DeathTarget& DeathTarget() const { return deathTarget; }
    void SetDeathTarget(const AI::DeathTarget& value) { deathTarget = value; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ResetStates() override;

protected:
    // How close the root must come to the body to start attending.
    virtual float ArrivalDistance() const = 0;
    // The pace towards the body handed over by the vehicle.
    virtual NavmeshWalkerSpeed HandedOverSpeed() const = 0;
    virtual AI::DeathTarget FindBody(const DeathEnemiesMonitor& monitor, const glm::vec3& origin) const = 0;
    // The attending animation is on.
    virtual bool Attending() const = 0;
    virtual void StartAttending() = 0;
    // Switches the attending animation and its timer off.
    virtual void StopAttending() = 0;
    // The work at the body, every frame after the arrival test.
    virtual void Attend() = 0;
    // The driver that takes the crew member into this kind of vehicle; none when he cannot drive it.
    virtual Vehicles::AbstractVehicleDriver* DriverFor(const Vehicles::VehicleComponents& vehicle) const;

    // The body FindBody gives around the crew member; the empty record without the monitor.
    AI::DeathTarget FindBodyNearby() const;
    // Makes a valid body the target and runs to it.
    void RunTo(const AI::DeathTarget& body);
    glm::vec3 RootPosition() const;

    AI::DeathTarget deathTarget;
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<NavmeshWalker> walker;

private:
    void SearchNextBody();
    void ReturnToVehicle();

    Engine::Ref<Vehicles::CarDriver> carDriver;
    Engine::Ref<Vehicles::VehicleHandleSensor> vehicleHandleSensor;
    Engine::Ref<DeathEnemiesMonitor> deathEnemiesMonitor;
    DurationTimer openDoorsTimer;
    DurationTimer checkDeathsTimer;
};

}  // namespace App::AI

#pragma once

#include "foundation/health/IParalyzable.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "vehicles/VehicleInterfaces.h"

namespace Engine {
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace Engine

namespace App::SpecialVehicles {

// An AI rider's street vehicle, moved by its navigation agent while the mode switch holds it in AI mode: it
// wanders between random targets on the navigation mesh, or chases the player while the rider follows him,
// and stands still while paralysed. The kinds add what they animate.
class AIStreetVehicleController : public Engine::Behaviour, public Vehicles::IFollowingVehicle, public IParalyzable {
public:
    // How far from the vehicle a wander target may be, m.
    float wanderRadius = 30.0f;

    bool FollowingPlayer() const override { return followingPlayer; }
    // Ending the chase sends the rider to a random target at once.
    void SetFollowingPlayer(bool following) override;
    void Paralyze(float duration) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The destination: the player's place while following, a new random target on arrival otherwise.
    void UpdateDestination();
    void WanderSomewhere();
    Engine::NavMeshAgent* Agent() const { return agent.Get(); }
    DurationTimer& ParalyzeTimer() { return paralyzeTimer; }

private:
    Engine::Transform* Player();

    bool followingPlayer = false;
    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<Engine::NavMeshObstacle> obstacle;
    Engine::Ref<Engine::Transform> player;
    DurationTimer paralyzeTimer;
};

// The AI riding of gyroboards and skateboards.
class AIGyroboardController : public AIStreetVehicleController {
public:
    void Update() override;
};

// Skateboards carry it for their authored set-up; AI riders ride them with the gyroboard's control.
class AISkateboardController : public Engine::Behaviour {};

}  // namespace App::SpecialVehicles

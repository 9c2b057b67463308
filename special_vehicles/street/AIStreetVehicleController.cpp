/*
 * Gives the navigation agent its targets: the player's position during a chase, otherwise random
 * points within wanderRadius. Enabling hands the vehicle to the agent and switches the obstacle
 * off; disabling does the reverse and ends the chase. Derived classes call UpdateDestination from
 * their own Update and decide what paralysis stops.
 */
#include "special_vehicles/street/AIStreetVehicleController.h"

#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationWorld.h"

namespace App::SpecialVehicles {

namespace {
// The chase re-targets once the player has moved this far from the destination, m.
constexpr float FollowRetarget = 0.5f;
// Below this desired speed the rider has arrived, or has no way on.
constexpr float ArrivedSpeed = 0.1f;
}  // namespace

void AIStreetVehicleController::OnCreate() {
    agent = CustomKestruneExtensions::GetComponentSafe<Engine::NavMeshAgent>(GameObject());
    // The obstacle is optional, so it is fetched with the plain lookup and tested at each use.
    obstacle = GameObject().GetComponent<Engine::NavMeshObstacle>();
}

Engine::Transform* AIStreetVehicleController::Player() {
    // The city's vehicles are made before the player, so he is found when first needed.
    if (!player)
        if (Engine::GameObject* found = Engine::FindWithTag(Tags::Player)) player = &found->Transform();
    return player.Get();
}

void AIStreetVehicleController::OnEnable() {
    if (Engine::NavMeshAgent* navigation = agent.Get()) navigation->SetEnabled(true);
    if (Engine::NavMeshObstacle* block = obstacle.Get()) block->SetEnabled(false);
    // A path still being computed is left to finish instead of being replaced.
    if (agent && !agent->PathPending()) WanderSomewhere();
}

void AIStreetVehicleController::OnDisable() {
    if (Engine::NavMeshAgent* navigation = agent.Get()) navigation->SetEnabled(false);
    if (Engine::NavMeshObstacle* block = obstacle.Get()) block->SetEnabled(true);
    // Comes after the agent is switched off, so ending the chase picks no new target:
    // WanderSomewhere refuses a disabled agent.
    SetFollowingPlayer(false);
}

void AIStreetVehicleController::SetFollowingPlayer(bool following) {
    // Tested before the flag changes, so only a real end of the chase starts a wander; repeated
    // calls with false do nothing.
    if (!following && followingPlayer && IsEnabled() && agent && !agent->PathPending()) WanderSomewhere();
    followingPlayer = following;
}

void AIStreetVehicleController::Paralyze(float duration) { paralyzeTimer.Run(duration); }

void AIStreetVehicleController::WanderSomewhere() {
    Engine::NavMeshAgent* navigation = agent.Get();
    if (!navigation || !navigation->IsEnabled()) return;
    // Filled by the search; when no point is found the old destination stands.
    glm::vec3 target;
    if (Engine::World::Current().Module<Engine::NavigationWorld>().RandomPointAround(Transform().Position(), wanderRadius,
                                                                                     target))
        navigation->SetDestination(target);
}

void AIStreetVehicleController::UpdateDestination() {
    Engine::NavMeshAgent* navigation = agent.Get();
    if (!navigation || navigation->PathPending()) return;
    if (followingPlayer) {
        // Measured from the current destination, not from the vehicle: a player 0.4 m from it
        // causes no new path request, one 0.6 m away does.
        if (const Engine::Transform* target = Player();
            target && glm::distance(navigation->Destination(), target->Position()) > FollowRetarget)
            navigation->SetDestination(target->Position());
        // Even with no player found, a follower does not fall back to wandering.
        return;
    }
    if (glm::length(navigation->DesiredVelocity()) < ArrivedSpeed) WanderSomewhere();
}

void AIGyroboardController::Update() {
    // Written every frame from the timer, so the board is released by itself when the paralysis
    // ends or is stopped.
    if (Engine::NavMeshAgent* navigation = Agent()) navigation->SetIsStopped(ParalyzeTimer().InProgress());
    UpdateDestination();
}

}  // namespace App::SpecialVehicles

/*
 * Decides when a war vehicle waits, drives or shoots, with idle as the hub. Idle prefers attacking
 * a visible player over driving to a hidden one, driving ends in idle, and attack goes over to
 * driving when a living player drops out of sight. Health is tested before any other transition,
 * so death wins over them. No state stores the target: each asks the body again when it needs it.
 */
#include "ai/war/WarAIStates.h"

#include "ai/war/WarAIController.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

namespace App::AI {

WarAIState::WarAIState(WarAIController& body) : AIState(body), body(body) {}

void WarAIState::SetAgentStopped(bool stopped) const {
    if (Engine::NavMeshAgent* agent = NavMeshAgent(); agent && agent->IsEnabled()) agent->SetIsStopped(stopped);
}

AIState* WarAIStateIdle::GetNextState() {
    if (Body().Health() <= 0.0f) return GetFollower<WarAIStateDead>();
    if (Body().GetVisibleTargetInRange()) return GetFollower<WarAIStateAttack>();
    if (Body().GetTarget()) {
        auto* drive = GetFollower<WarAIStateGoToWeaponRange>();
        if (drive && drive->IsValid()) return drive;
    }
    return this;
}

void WarAIStateGoToWeaponRange::OnEnter() {
    SetAgentStopped(false);
    const float range = Body().WeaponRange();
    // A weapon range of 20 gives a stopping distance between 15 and 20.
    goToRange = Engine::Random::Range(NearestRangeShare * range, range);
    // Set on entry so that GetNextState does not leave the drive before its first update has
    // measured the distance.
    isMoving = true;
}

void WarAIStateGoToWeaponRange::OnUpdate(float /*deltaTime*/) {
    const glm::vec3 goal = Body().GetTargetPosition();
    if (goal == glm::vec3(0.0f)) {
        // Clearing this makes GetNextState fall back to idle, which waits until a goal turns up.
        isMoving = false;
        return;
    }
    if (Engine::GameObject* seen = Body().GetVisibleTargetInRange()) Body().Attack(seen);
    Engine::NavMeshAgent* agent = NavMeshAgent();
    // An agent that lost the mesh (pushed off it by a blast) would log its refusal every frame.
    if (agent && agent->IsEnabled() && agent->IsOnNavMesh()) agent->SetDestination(goal);
    // The body follows the agent's own velocity, not the straight line to the goal, so it turns
    // along the path around obstacles; without an agent it is told to stand.
    Body().Move(agent ? agent->Velocity() : glm::vec3(0.0f));
    // Measured to the goal on the mesh, not to the player, who may stand on a roof above it.
    isMoving = glm::distance(Position(), goal) > goToRange;
}

bool WarAIStateGoToWeaponRange::OnIsValid() {
    const glm::vec3 goal = Body().GetTargetPosition();
    // A missing goal is refused as well as a near one, so idle goes on waiting when a drive would
    // be pointless.
    return goal != glm::vec3(0.0f) && glm::distance(Position(), goal) > MinUsefulDistance;
}

AIState* WarAIStateGoToWeaponRange::GetNextState() {
    if (Body().Health() <= 0.0f) return GetFollower<WarAIStateDead>();
    if (isMoving) return this;
    return GetFollower<WarAIStateIdle>();
}

void WarAIStateAttack::OnUpdate(float /*deltaTime*/) {
    Engine::GameObject* seen = Body().GetVisibleTargetInRange();
    if (!seen) return;
    Body().RotateTo(seen->Transform().Position());
    Body().Attack(seen);
}

AIState* WarAIStateAttack::GetNextState() {
    if (Body().Health() <= 0.0f) return GetFollower<WarAIStateDead>();
    if (Engine::GameObject* seen = Body().GetVisibleTargetInRange()) {
        App::Health* life = seen->GetComponent<App::Health>();
        if (life && !life->Dead()) return this;
        return GetFollower<WarAIStateIdle>();
    }
    // Entered without asking IsValid: if there is no goal, the drive's first update clears
    // isMoving and it returns to idle.
    if (Body().GetTarget()) return GetFollower<WarAIStateGoToWeaponRange>();
    return GetFollower<WarAIStateIdle>();
}

}  // namespace App::AI

#include "ai/NavmeshWalker.h"

#include "ai/RandomPositionFinder.h"
#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "player/CharacterControl.h"

namespace App::AI {

void NavmeshWalker::OnCreate() {
    Engine::Transform& root = ComponentsRoot();
    agent = CustomKestruneExtensions::GetComponentSafe<Engine::NavMeshAgent>(root.GameObject());
    characterControl = CustomKestruneExtensions::GetComponentSafe<Player::CharacterControl>(root.GameObject());
    isPlayer = root.GameObject().CompareTag(Tags::Player);
    lastPosition = root.Position();
    if (!agent) return;
    // The character moves by its own locomotion; the agent only plans and is dragged along.
    agent->SetUpdatePosition(false);
    // The player's character turns by its own locomotion whatever the mode.
    if (isPlayer) agent->SetUpdateRotation(false);
}

void NavmeshWalker::Update() {
    if (isPlayer) {
        FrameOptimalUpdate();
        return;
    }
    ++frames;
    if (frames % omezeni != 0) return;
    FrameOptimalUpdate();
    omezeni = 1;
}

void NavmeshWalker::FixedUpdate() {
    const glm::vec3 position = ComponentsRoot().Position();
    lastVelocity = (position - lastPosition) / Engine::Time::FixedDeltaTime();
    lastPosition = position;
}

void NavmeshWalker::GoRandom(Engine::Component* commanderValue, NavmeshWalkerSpeed speedValue) {
    state = NavmeshWalkerState::RandomWalk;
    speed = speedValue;
    commander = commanderValue;
    targetTransform = nullptr;
    chaserTransform = nullptr;
    // Looked up on first use: the player's walker is made before the scene's services and never walks at
    // random, and a lookup that misses is remembered for the whole scene.
    if (!randomPositionFinder) randomPositionFinder = ServiceLocator::Get<RandomPositionFinder>(false);
    target = randomPositionFinder ? randomPositionFinder->GetRandomTargetPoint(ComponentsRoot().Position())
                                  : glm::vec3(0.0f);
    SetMode(NavmeshWalkerMode::Navmesh);
    TrySolveAgentDestination();
}

void NavmeshWalker::FollowTransform(Engine::Component* commanderValue, Engine::Transform* targetValue,
                                    NavmeshWalkerSpeed speedValue, float) {
    if (!targetValue) {
        Engine::Debug::LogError("NavmeshWalker '{0}' was told to follow nothing.", GameObject().Name());
        return;
    }
    state = NavmeshWalkerState::FollowTarget;
    speed = speedValue;
    commander = commanderValue;
    targetTransform = targetValue;
    chaserTransform = nullptr;
    target = targetValue->Position();
    SetMode(NavmeshWalkerMode::Navmesh);
    TrySolveAgentDestination();
}

void NavmeshWalker::Flee(Engine::Component* commanderValue, Engine::Transform* chaser, float) {
    state = NavmeshWalkerState::Flee;
    speed = NavmeshWalkerSpeed::RunFast;
    commander = commanderValue;
    targetTransform = nullptr;
    chaserTransform = chaser;
    SetMode(NavmeshWalkerMode::Free);
}

void NavmeshWalker::Stop() {
    if (state == NavmeshWalkerState::Stay) return;
    state = NavmeshWalkerState::Stay;
    commander = nullptr;
    targetTransform = nullptr;
    chaserTransform = nullptr;
    speed = NavmeshWalkerSpeed::Stand;
    agentDestinationSolved = false;
    StopAgentPath();
    GiveMove(glm::vec3(0.0f));
}

void NavmeshWalker::ResetStates() {
    state = NavmeshWalkerState::Stay;
    speed = NavmeshWalkerSpeed::Stand;
    commander = nullptr;
    targetTransform = nullptr;
    chaserTransform = nullptr;
    agentDestinationSolved = false;
    blockRotationUpdate = false;
    StopAgentPath();
}

bool NavmeshWalker::CompareCommand(const Engine::Component* commanderValue, NavmeshWalkerState stateValue) const {
    return commander.Get() == commanderValue && state == stateValue;
}

bool NavmeshWalker::ReachingTarget(float) const { return false; }

void NavmeshWalker::BlockRotationUpdate(bool block) {
    if (isPlayer) return;
    blockRotationUpdate = block;
    ApplyRotationHandling();
}

void NavmeshWalker::SetMode(NavmeshWalkerMode value) {
    agentDestinationSolved = false;
    mode = value;
    if (mode == NavmeshWalkerMode::Free) StopAgentPath();
    if (!isPlayer) ApplyRotationHandling();
}

// On the mesh the agent turns the character toward its path; off it the character turns toward its own
// move. A kinematic body (rotation blocked) is turned by neither.
void NavmeshWalker::ApplyRotationHandling() {
    const bool onPath = mode == NavmeshWalkerMode::Navmesh;
    if (agent) agent->SetUpdateRotation(!blockRotationUpdate && onPath);
    if (characterControl) characterControl->SetApplyRotationForAI(!blockRotationUpdate && !onPath);
}

void NavmeshWalker::TrySolveAgentDestination() {
    if (!AgentOnNavmesh()) return;
    agent->SetDestination(target);
    agentDestinationSolved = true;
}

bool NavmeshWalker::AgentOnNavmesh() const { return agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh(); }

void NavmeshWalker::StopAgentPath() {
    if (AgentOnNavmesh()) agent->SetIsStopped(true);
}

bool NavmeshWalker::IsOnNavmesh() const {
    const glm::vec3 root = ComponentsRoot().Position();
    // The agent's simulated position is a mesh point, drawn toward the root each update while it has a path:
    // when it got within reach, the answer needs no query of its own.
    if (AgentOnNavmesh() && agent->HasPath() && glm::distance(agent->NextPosition(), root) <= OnNavmeshDistance)
        return true;
    Engine::NavMeshHit hit;
    return Engine::World::Current().Module<Engine::NavigationWorld>().SamplePosition(root, hit, OnNavmeshDistance);
}

void NavmeshWalker::FrameOptimalUpdate() {
    // The brain switches the agent off during ragdolls and rides: nothing of the walk may move the body then.
    if (!agent || !agent->IsActiveAndEnabled()) return;
    const glm::vec3 position = ComponentsRoot().Position();
    if (agent->HasPath()) agent->SetNextPosition(position);
    if (state == NavmeshWalkerState::Stay) {
        GiveMove(glm::vec3(0.0f));
        return;
    }
    if (state != NavmeshWalkerState::Flee) {
        const bool onMesh = IsOnNavmesh();
        if (onMesh != (mode == NavmeshWalkerMode::Navmesh))
            SetMode(onMesh ? NavmeshWalkerMode::Navmesh : NavmeshWalkerMode::Free);
    }
    const float factor = SpeedFactor(speed);
    if (state == NavmeshWalkerState::FollowTarget && targetTransform &&
        glm::distance(targetTransform->Position(), target) > RetargetDistance) {
        target = targetTransform->Position();
        agentDestinationSolved = false;
    }

    if (mode == NavmeshWalkerMode::Navmesh) {
        const bool retries = state == NavmeshWalkerState::RandomWalk || state == NavmeshWalkerState::FollowTarget;
        if (retries && !agentDestinationSolved) TrySolveAgentDestination();
        if (AgentOnNavmesh() && agent->HasPath()) {
            agent->SetIsStopped(false);
            agent->SetSpeed(factor);
        }
        GiveMove(agent->DesiredVelocity());
        // Arrival ends a random walk or a follow: the module sees it through CompareCommand and commands anew.
        if (agent->HasPath() && !agent->PathPending() && agent->RemainingDistance() <= agent->StoppingDistance())
            Stop();
        return;
    }

    // A flight whose chaser is gone has nothing to run from: it stands until the next command.
    const bool fleeing = state == NavmeshWalkerState::Flee;
    glm::vec3 direction{0.0f};
    if (!fleeing)
        direction = target - position;
    else if (chaserTransform)
        direction = position - chaserTransform->Position();
    glm::vec3 move = glm::length(direction) > 0.0f ? glm::normalize(direction) * factor : glm::vec3(0.0f);
    move.y = 0.0f;
    GiveMove(move);
}

void NavmeshWalker::GiveMove(const glm::vec3& move) {
    if (characterControl) characterControl->Move(move, false, false, false, glm::vec3(0.0f), -1.0f);
}

}  // namespace App::AI

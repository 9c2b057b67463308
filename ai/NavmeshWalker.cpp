#include "ai/NavmeshWalker.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/CharacterControl.h"

namespace App::AI {

namespace {
float MoveScale(NavmeshWalkerSpeed speed) {
    switch (speed) {
        case NavmeshWalkerSpeed::Stand: return 0.0f;
        case NavmeshWalkerSpeed::Walk: return 0.5f;
        case NavmeshWalkerSpeed::Run:
        case NavmeshWalkerSpeed::RunFast: return 1.0f;
    }
    return 0.0f;
}
}  // namespace

void NavmeshWalker::OnCreate() {
    agent = CustomKestruneExtensions::GetComponentInParentsSafe<Engine::NavMeshAgent>(*this);
    characterControl = CustomKestruneExtensions::GetComponentInParentsSafe<Player::CharacterControl>(*this);
}

void NavmeshWalker::OnEnable() {
    // The body moves the character; the agent only plans and follows where the body has got to.
    if (!agent) return;
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
}

void NavmeshWalker::FollowTransform(Engine::Component* commanderValue, Engine::Transform* targetValue,
                                    NavmeshWalkerSpeed speedValue, float) {
    state = State::Follow;
    speed = speedValue;
    target = targetValue;
    commander = commanderValue;
    if (agent && targetValue && agent->IsActiveAndEnabled()) {
        lastDestination = targetValue->Position();
        agent->SetDestination(lastDestination);
    }
}

void NavmeshWalker::FixedUpdate() {
    if (state == State::Follow) Follow(Engine::Time::FixedDeltaTime());
}

void NavmeshWalker::Follow(float deltaTime) {
    if (!characterControl || !agent) return;
    Engine::Transform& body = characterControl->Transform();
    glm::vec3 move{0.0f};
    if (Engine::Transform* followed = target.Get(); followed && agent->IsActiveAndEnabled()) {
        agent->SetNextPosition(body.Position());
        const glm::vec3 goal = followed->Position();
        if (glm::distance(goal, lastDestination) > RepathDistance || !agent->HasPath()) {
            lastDestination = goal;
            agent->SetDestination(goal);
        }
        glm::vec3 toward = agent->HasPath() ? agent->DesiredVelocity() : goal - body.Position();
        toward.y = 0.0f;
        const glm::vec3 flatToGoal{goal.x - body.Position().x, 0.0f, goal.z - body.Position().z};
        if (glm::length(toward) > 1e-3f && glm::length(flatToGoal) > ArrivedDistance)
            move = glm::normalize(toward) * MoveScale(speed);
    }
    const glm::vec3 heading = glm::length(move) > 0.0f ? glm::normalize(move) : body.Forward();
    characterControl->Move(move, speed == NavmeshWalkerSpeed::RunFast, false, false, heading, deltaTime);
}

}  // namespace App::AI

#include "ai/AIState.h"

#include "ai/IAIEntity.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace App::AI {

void AIState::Enter() {
    OnEnter();
    // Primed as if a run had just ended, so the first update after entering ticks at once.
    if (timerInterval > 0.0f) timer.FakeDone(timerInterval);
}

void AIState::Update(float deltaTime) {
    OnUpdate(deltaTime);
    if (CanTimerTick()) OnTimerTick();
}

void AIState::Exit() {
    timer.Stop();
    OnExit();
}

bool AIState::CanTimerTick() {
    if (timerInterval <= 0.0f) return true;
    if (!timer.Done()) return false;
    // Each interval starts at the tick, so ticks follow the frames rather than a fixed grid.
    timer.Run(timerInterval);
    return true;
}

Engine::NavMeshAgent* AIState::NavMeshAgent() const { return entity.NavMeshAgent(); }

glm::vec3 AIState::Position() const { return entity.Owner().Transform().Position(); }

}  // namespace App::AI

/*
 * Runs the switching between states and the lookup of siblings by type. Update switches before it
 * updates, so a newly entered state gets its first update in the same frame, and the very first
 * update enters the default state.
 */
#include "ai/AIStateMachine.h"

#include "ai/AIState.h"
#include "platform/core/Time.h"

namespace App::AI {

AIStateMachine::AIStateMachine(IAIEntity& entity) : entity(entity) { states.reserve(8); }

AIStateMachine::~AIStateMachine() = default;

void AIStateMachine::Initialize() {
    GenerateStates(states);
    // Linked before OnInitialize, so that hook can already count on the lookups.
    for (AIState* state : states) state->SetGetState([this](std::type_index type) { return GetState(type); });
    OnInitialize();
}

void AIStateMachine::Update() {
    if (!running) return;
    TrySetNewState();
    if (current) current->Update(Engine::Time::DeltaTime());
}

AIState* AIStateMachine::GetNextState() const {
    AIState* next = current ? current->GetNextState() : nullptr;
    return next ? next : DefaultState();
}

void AIStateMachine::TrySetNewState() {
    AIState* next = GetNextState();
    if (next == current) return;
    if (current) current->Exit();
    if (next) next->Enter();
    // Assigned last: during Exit and Enter, Current still gives the old state.
    current = next;
}

AIState* AIStateMachine::GetState(std::type_index type) const {
    for (AIState* state : states)
        if (std::type_index(typeid(*state)) == type) return state;
    return nullptr;
}

}  // namespace App::AI

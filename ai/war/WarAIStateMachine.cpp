/*
 * Creates the four hunting states, keeps them in owned and hands raw pointers to the base
 * machine's list, with idle as the default.
 */
#include "ai/war/WarAIStateMachine.h"

#include "ai/war/WarAIController.h"
#include "ai/war/WarAIStates.h"

namespace App::AI {

WarAIStateMachine::WarAIStateMachine(WarAIController& body) : AIStateMachine(body), body(body) {}

WarAIStateMachine::~WarAIStateMachine() = default;

AIState* WarAIStateMachine::Own(std::unique_ptr<AIState> state) {
    owned.push_back(std::move(state));
    // The pointer is to the state on the heap, so it stays valid when owned grows and moves its
    // elements.
    return owned.back().get();
}

void WarAIStateMachine::GenerateStates(std::vector<AIState*>& list) {
    defaultState = Own(std::make_unique<WarAIStateIdle>(body));
    list.push_back(defaultState);
    list.push_back(Own(std::make_unique<WarAIStateGoToWeaponRange>(body)));
    list.push_back(Own(std::make_unique<WarAIStateAttack>(body)));
    list.push_back(Own(std::make_unique<WarAIStateDead>(body)));
}

}  // namespace App::AI

/*
 * Builds the shared hunting states and, for an airborne mech, puts an owned deploy state in front
 * of them.
 */
#include "ai/war/MechAIStateMachine.h"

#include "ai/war/MechAIController.h"
#include "ai/war/MechAIStateDeploy.h"

namespace App::AI {

MechAIStateMachine::MechAIStateMachine(MechAIController& body, bool isAirborne)
    : WarAIStateMachine(body), mech(body), isAirborne(isAirborne) {}

void MechAIStateMachine::GenerateStates(std::vector<AIState*>& list) {
    // The base call must come first: it sets defaultState to idle, which the airborne branch then
    // overwrites.
    WarAIStateMachine::GenerateStates(list);
    if (!isAirborne) return;
    defaultState = Own(std::make_unique<MechAIStateDeploy>(mech, mech.Mech()));
    list.insert(list.begin(), defaultState);
}

}  // namespace App::AI

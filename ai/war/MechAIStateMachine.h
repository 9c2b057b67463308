#pragma once

#include "ai/war/WarAIStateMachine.h"
#include "ai/war/WarAIStates.h"

namespace App::AI {

class MechAIController;

using MechAIStateIdle = WarAIStateIdle;
using MechAIStateGoToWeaponRange = WarAIStateGoToWeaponRange;
using MechAIStateAttack = WarAIStateAttack;
using MechAIStateDead = WarAIStateDead;

// The enemy mech's machine: the hunting scheme, preceded for a mech that arrives by air by its deployment,
// which is then the default.
class MechAIStateMachine : public WarAIStateMachine {
public:
    MechAIStateMachine(MechAIController& body, bool isAirborne);

    bool IsAirborne() const { return isAirborne; }

protected:
    void GenerateStates(std::vector<AIState*>& list) override;

private:
    MechAIController& mech;
    bool isAirborne;
};

}  // namespace App::AI

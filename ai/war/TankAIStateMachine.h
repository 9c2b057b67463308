#pragma once

#include "ai/war/WarAIStateMachine.h"
#include "ai/war/WarAIStates.h"

namespace App::AI {

// The enemy tank hunts by the shared scheme and nothing more.
using TankAIStateIdle = WarAIStateIdle;
using TankAIStateGoToWeaponRange = WarAIStateGoToWeaponRange;
using TankAIStateAttack = WarAIStateAttack;
using TankAIStateDead = WarAIStateDead;

class TankAIStateMachine : public WarAIStateMachine {
public:
    using WarAIStateMachine::WarAIStateMachine;
};

}  // namespace App::AI

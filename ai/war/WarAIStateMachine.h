#pragma once

#include <memory>
#include <vector>

#include "ai/AIStateMachine.h"

namespace App::AI {

class WarAIController;

// The machine of the hunting scheme: Idle (the default), GoToWeaponRange, Attack and Dead, in this order. A
// subclass may put states of its own before them and name another default.
class WarAIStateMachine : public AIStateMachine {
public:
    explicit WarAIStateMachine(WarAIController& body);
    ~WarAIStateMachine() override;

protected:
    AIState* DefaultState() const override { return defaultState; }
    void GenerateStates(std::vector<AIState*>& list) override;

    // Keeps a state alive as long as the machine.
    AIState* Own(std::unique_ptr<AIState> state);
    WarAIController& Body() const { return body; }

    AIState* defaultState = nullptr;

private:
    WarAIController& body;
    std::vector<std::unique_ptr<AIState>> owned;
};

}  // namespace App::AI

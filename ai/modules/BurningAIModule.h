#pragma once

#include "ai/AbstractAIScript.h"
#include "foundation/helpers/DurationTimer.h"

namespace Engine {
class NavMeshAgent;
}

namespace App::AI {

class NavmeshWalker;

// Runs about at random while the NPC burns, turning to a new point every 3 to 5 s even before it arrives.
class BurningAIModule : public AbstractAIScript {
public:
    static constexpr int MinTurnSeconds = 3;
    static constexpr int MaxTurnSeconds = 5;

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void RunSomewhereElse();

    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<NavmeshWalker> walker;
    DurationTimer findPositionTimer;
};

}  // namespace App::AI

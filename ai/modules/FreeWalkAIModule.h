#pragma once

#include "ai/AbstractAIScript.h"

namespace App::AI {

class NavmeshWalker;

// Strolls from one random point to the next: the walker stops itself on arrival, and the next frame gives
// it a new random walk.
class FreeWalkAIModule : public AbstractAIScript {
public:
    void OnCreate() override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::Ref<NavmeshWalker> walker;
};

}  // namespace App::AI

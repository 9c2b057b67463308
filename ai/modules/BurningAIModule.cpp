/*
 * Orders a random run when the module is enabled and again each time its timer runs out, and stops
 * the walker when it is disabled.
 */
#include "ai/modules/BurningAIModule.h"

#include "ai/NavmeshWalker.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"

namespace App::AI {

void BurningAIModule::OnCreate() {
    agent = CustomKestruneExtensions::GetComponentSafe<Engine::NavMeshAgent>(ComponentsRoot().GameObject());
    walker = CustomKestruneExtensions::GetComponentSafe<NavmeshWalker>(*this);
}

void BurningAIModule::OnEnable() { RunSomewhereElse(); }

void BurningAIModule::Update() {
    if (agent && agent->IsActiveAndEnabled() && findPositionTimer.Done()) RunSomewhereElse();
}

void BurningAIModule::OnDisable() {
    if (walker) walker->Stop();
}

void BurningAIModule::RunSomewhereElse() {
    if (walker) walker->GoRandom(this, NavmeshWalkerSpeed::RunFast);
    // The integer range leaves out its upper end, hence the + 1: Range(3, 6) gives 3, 4 or 5
    // seconds.
    findPositionTimer.Run(static_cast<float>(Engine::Random::Range(MinTurnSeconds, MaxTurnSeconds + 1)));
}

}  // namespace App::AI

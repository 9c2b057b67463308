/*
 * Orders a random walk whenever the walker is not already on one for this module, so a stroll
 * under way is not restarted each frame.
 */
#include "ai/modules/FreeWalkAIModule.h"

#include "ai/NavmeshWalker.h"
#include "foundation/helpers/CustomKestruneExtensions.h"

namespace App::AI {

void FreeWalkAIModule::OnCreate() { walker = CustomKestruneExtensions::GetComponentSafe<NavmeshWalker>(*this); }

void FreeWalkAIModule::Update() {
    if (walker && !walker->CompareCommand(this, NavmeshWalkerState::RandomWalk))
        walker->GoRandom(this, NavmeshWalkerSpeed::Walk);
}

void FreeWalkAIModule::OnDisable() {
    if (walker) walker->Stop();
}

}  // namespace App::AI

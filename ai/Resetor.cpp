/*
 * Resets an object's parts from a list cached on the first call, which spares later calls the
 * search.
 */
#include "ai/Resetor.h"

namespace App::AI {

void Resetor::ResetStates() {
    if (!searched) {
        searched = true;
        for (IResetable* part : GetComponentsInChildren<IResetable>(true)) resetables.emplace_back(part);
    }
    for (const Engine::Ref<IResetable>& part : resetables)
        if (part) part->ResetStates();
}

}  // namespace App::AI

/*
 * Adds a reset to the base pool's Pop and tells spawned humans by their having no parent
 * transform.
 */
#include "ai/HumanPooler.h"

namespace App::AI {

Resetor* HumanPooler::Pop() {
    Resetor* human = Pooler<Resetor>::Pop();
    if (human) human->ResetStates();
    return human;
}

void HumanPooler::GetSpawned(std::vector<Resetor*>& list) const {
    for (Resetor* human : AllItems())
        if (!human->Transform().Parent()) list.push_back(human);
}

}  // namespace App::AI

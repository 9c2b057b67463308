#pragma once

#include <vector>

#include "ai/Pooler.h"
#include "ai/Resetor.h"

namespace App::AI {

// The pool of one kind of NPC human; a human is known by the Resetor on its root.
class HumanPooler : public Pooler<Resetor> {
public:
    // A human out of the pool comes back reset.
    Resetor* Pop() override;
    // Appends every owned human that is a root object: out of the pool and not seated in a vehicle.
    void GetSpawned(std::vector<Resetor*>& list) const;
};

}  // namespace App::AI

#pragma once

#include <vector>

#include "foundation/helpers/IResetable.h"
#include "platform/core/Component.h"

namespace App::AI {

// Sits on the root of a reusable object and puts every resettable part of it back into the state of a fresh
// object, so that whoever hands the object out again need not know what it is made of.
class Resetor : public Engine::Behaviour {
public:
    // The parts are gathered on the first call, inactive ones included, in component order; parts added
    // later are not seen, destroyed ones are passed over.
    void ResetStates();

    // Empty until the first ResetStates.
    const std::vector<Engine::Ref<IResetable>>& Resetables() const { return resetables; }

private:
    std::vector<Engine::Ref<IResetable>> resetables;
    bool searched = false;
};

}  // namespace App::AI

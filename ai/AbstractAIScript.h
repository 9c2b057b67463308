#pragma once

#include "platform/core/Component.h"

namespace App::AI {

// Base of every script on an NPC's AI child object (brain, modules, walker, perception, aggression memory)
// and of the road vehicles' AI scripts. The character's own components live on the parent of that object,
// so every script reaches them through ComponentsRoot.
class AbstractAIScript : public Engine::Behaviour {
public:
    // The parent of this script's object, looked up once on first use; the script's own transform when the
    // object has no parent (a script placed straight on a body).
    Engine::Transform& ComponentsRoot() const;

private:
    mutable Engine::Ref<Engine::Transform> componentsRoot;
    mutable bool baseInitialized = false;
};

}  // namespace App::AI

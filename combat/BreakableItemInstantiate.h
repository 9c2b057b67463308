#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Template.h"

namespace App::Vehicles {

// A street prop that breaks by being replaced with a separate broken object built from its template. This
// holds the explosion's side of it; the replacement may itself be breakable, and then the push goes on to it.
class BreakableItemInstantiate : public Engine::Behaviour {
public:
    // The broken replacement; without it the prop cannot break.
    std::shared_ptr<Engine::Template> Prefab;

    // Raised once per prop when it breaks; the handlers are dropped after, so each hears of a prop once.
    Engine::Event<BreakableItemInstantiate&> Breaked;

    // An explosion's push. The intact prop is removed only when the replacement carries this component too.
    void DestroyByForce(const glm::vec3& force, float massModifier);

private:
    void OnBreaked();
};

}  // namespace App::Vehicles

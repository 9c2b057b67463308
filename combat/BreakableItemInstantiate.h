#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "combat/BreakableProp.h"
#include "platform/core/Template.h"

namespace App::Vehicles {

// A street prop that breaks by being replaced with a separate broken object built from its template; the intact
// prop goes. The replacement may be breakable in turn, and then an explosion's push goes on to it. Without a
// template the prop cannot break.
class BreakableItemInstantiate : public BreakableProp<BreakableItemInstantiate> {
public:
    static constexpr float VehicleThreshold = 4000.0f;

    // The broken replacement.
    std::shared_ptr<Engine::Template> Prefab;
    // The replacement made last, by any prop of this kind.
    static inline Engine::Ref<Engine::GameObject> DynamicObject;

    void OnCollisionEnter(const Engine::Collision& collision) override;
    // The player's laser touching it (every physics step) or the frost beam reaching it.
    void OnLaserDamage();
    // An explosion's push, handed on to the replacement when that can break too.
    void DestroyByForce(const glm::vec3& force, float massModifier);

private:
    void BreakIntoReplacement();
    Engine::GameObject* MakeReplacement();
};

}  // namespace App::Vehicles

#pragma once

#include <glm/glm.hpp>

#include "combat/BreakableProp.h"

namespace App::Vehicles {

// A street prop that breaks by coming loose itself: it turns into a physics object that flies off and is gone
// 30 s later.
class BreakableItem : public BreakableProp<BreakableItem> {
public:
    static constexpr float VehicleThreshold = 3000.0f;
    static constexpr float Lifetime = 30.0f;

    void OnCollisionEnter(const Engine::Collision& collision) override;
    // The player's laser touching it (every physics step) or the frost beam reaching it. Not announced.
    void OnLaserDamage();
    // An explosion's push, as a continuous force; scaled by the body's mass times massModifier when that is
    // positive.
    void DestroyByForce(const glm::vec3& force, float massModifier);

private:
    void TurnDynamic();
    void ScheduleRemoval();

    bool removalScheduled = false;
};

}  // namespace App::Vehicles

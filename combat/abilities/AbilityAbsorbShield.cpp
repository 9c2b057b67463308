/*
 * Counts damage down from a capacity that is not refilled on activation, and ends the ability when
 * it reaches zero.
 */
#include "combat/abilities/AbilityAbsorbShield.h"

#include <algorithm>

namespace App::Abilities {

void AbilityAbsorbShield::OnInitialized() {
    capacity = m_Capacity;
    effect = Transform().Find("Effect");
    if (auto* shown = effect.Get()) {
        shown->SetLocalScale(glm::vec3(Radius));
        shown->GameObject().SetActive(true);
    }
}

bool AbilityAbsorbShield::AbsorbDamage(float damage) {
    if (!IsRunning() || capacity == 0.0f) return false;
    // From 3000, a hit of 2000 leaves 1000 and returns true; a further 1000 or more leaves 0, and
    // returns false.
    capacity = std::max(0.0f, capacity - damage);
    if (capacity > 0.0f) return true;
    Deactivate();
    return false;
}

}  // namespace App::Abilities

#pragma once

#include "combat/abilities/Ability.h"

namespace App::Abilities {

// A shield that soaks up hits until its damage capacity is used up. The capacity is filled once per
// instance, so a shield that has been used up never runs again.
class AbilityAbsorbShield : public Ability {
public:
    // Authored: damage points the shield can take.
    float m_Capacity = 3000.0f;

    // True when the shield took the hit. The hit that uses up the rest is not absorbed: it ends the shield.
    bool AbsorbDamage(float damage);
    float Capacity() const { return capacity; }

protected:
    void OnInitialized() override;
    bool OnHasValidConditions() const override { return capacity > 0.0f; }

private:
    Engine::Ref<Engine::Transform> effect;
    float capacity = 0.0f;
};

}  // namespace App::Abilities

#pragma once

#include "combat/abilities/AbilityEffect.h"

namespace App::Abilities {

// The ice block on a frozen enemy: the enemy is paralysed while it lasts and dies when it ends, unless it
// died inside already.
class IceCrystalAbilityEffect : public AbilityEffect {
public:
    // Authored: the visible block.
    Engine::Ref<Engine::GameObject> crystal;

    // Whether a running ice block holds the object now, so that a freezer can leave it alone.
    static bool IsFrozen(const Engine::GameObject& target);

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace App::Abilities

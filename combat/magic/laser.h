#pragma once

#include "platform/core/Component.h"

namespace App::Combat {

// The damage of a laser beam: what stays in the beam's trigger is hurt every physics step. The rows are tried
// in order and the first that fits applies, so each collider is hurt once per step. The player is hurt only by
// an enemy's beam: one without a player controller above it.
class laser : public Engine::Behaviour {
public:
    static constexpr float PlayerDamage = 5.0f;
    static constexpr float EnemyDamage = 30.0f;
    static constexpr float ImpactDamage = 70.0f;
    static constexpr float VehicleDamage = 70.0f;
    static constexpr float VehiclePush = 250.0f;

    void OnCreate() override;
    void OnTriggerStay(Engine::Collider& other) override;

    bool IsEnemyOwner() const { return isEnemyOwner; }
    // A lamp in a beam breaks; the frost beam breaks lamps the same way.
    static void BreakLamp(Engine::GameObject& lamp);

private:
    bool isEnemyOwner = false;
};

}  // namespace App::Combat

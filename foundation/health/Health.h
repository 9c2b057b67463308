#pragma once

#include "foundation/health/IDamageAbsorber.h"
#include "foundation/health/IDamageBlocker.h"
#include "foundation/helpers/IResetable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace App {

// Hit points of everything that can be hurt. Every hit of the game ends in ApplyDamage; the armor and the
// damage blocker on the same object act inside it, and the damage and death events tell the rest.
// Exactly 0 hit points is the dead state: only ResetHealth and ResetStates leave it.
class Health : public Engine::Behaviour, public IResetable {
public:
    static constexpr float DefaultMaxHealth = 500.0f;

    Health();
    Health(const Health&) = default;

    // Raised by every hit that is not ignored, with the damage left after armor.
    Engine::Event<float, int, Engine::GameObject*> OnDamage;
    // Raised once when the hit points reach zero.
    Engine::Event<> OnDie;

    void Start() override;

    void ApplyDamage(float damage, int damageType, Engine::GameObject* agressor);
    void Kill(int deathDamageType);
    // A dead Health is not healed.
    void Heal(float amount);
    // A non-critical squash leaves at most 40% of the maximum and never kills (armor aside).
    void Squash(bool isCritical, int damageType);
    // Sets the hit points to that fraction of the maximum, silently; brings a dead Health back.
    void ResetHealth(float ammount);
    void ResetStates() override;

    // Fraction of the maximum, 0 to 1.
    float GetCurrentHealth();
    float GetCurrentHealthNumeric();
    bool Dead();
    bool AttackedRecently(float interval) const;
    // Where attackers aim.
    Engine::Transform* GetTargetBone();

    int DeathDamageType() const { return deathDamageType; }
    bool IsLaserImmunity() const { return isLaserImmunity; }
    void SetIsLaserImmunity(bool value) { isLaserImmunity = value; }
    bool IsSquashed() const { return isSquashed; }
    float MaxHealth() const { return maxHealth; }
    void SetMaxHealth(float value) { maxHealth = value; }

private:
    static constexpr float NeverDamaged = -1.0f;
    static constexpr float SquashFloor = 0.4f;

    void Init();
    // Receiver of the "ApplyDamage" message, which carries only the amount.
    void ApplyDamageMessage(float damage);

    int deathDamageType = 0;
    bool isLaserImmunity = false;
    bool isSquashed = false;
    float maxHealth = DefaultMaxHealth;
    Engine::Ref<IDamageBlocker> damageBlocker;
    Engine::Ref<IDamageAbsorber> armor;
    Engine::Ref<Engine::Transform> targetBone;
    float currentHealth = 0.0f;
    float lastDamageTime = NeverDamaged;
    bool initialized = false;
};

}  // namespace App

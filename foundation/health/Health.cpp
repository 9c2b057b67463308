/*
 * Runs each hit through a fixed chain: laser immunity, blocker, dead check, armor, then the
 * subtraction and the events. Kill skips immunity, blocker and armor and raises only OnDie. Setup
 * happens in Start or on first use, whichever comes first, so hit points can be asked for before
 * Start.
 */
#include "foundation/health/Health.h"

#include <algorithm>

#include "foundation/classification/DamageTypes.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"

namespace App {

Health::Health() {
    Methods().Add("ApplyDamage", &Health::ApplyDamageMessage);
}

void Health::Start() {
    if (!initialized) Init();
}

void Health::Init() {
    armor = GetComponent<IDamageAbsorber>();
    damageBlocker = GetComponent<IDamageBlocker>();
    currentHealth = maxHealth;
    Engine::Transform* hips = nullptr;
    if (auto* animator = GetComponent<Engine::Animator>())
        hips = animator->GetBoneTransform(Engine::HumanBodyBones::Hips);
    // Without an animator or a hips bone, attackers aim at the object's own transform.
    targetBone = hips ? hips : &Transform();
    initialized = true;
}

void Health::ApplyDamage(float damage, int damageType, Engine::GameObject* agressor) {
    if (damageType == DamageTypes::Laser && isLaserImmunity) return;
    // The blocker is looked up by Init: a hit that arrives before it is not offered to one.
    if (damageBlocker && damageBlocker->IsDamageBlocked(damage)) return;
    if (!initialized) Init();
    // Stops hits on the dead before armor is asked, so they raise no events.
    if (currentHealth == 0.0f) return;
    if (armor) damage = armor->AbsorbDamage(damage);
    currentHealth -= damage;
    lastDamageTime = Engine::Time::GameTime();
    if (!Enabled()) SetEnabled(true);
    OnDamage.Raise(damage, damageType, agressor);
    if (currentHealth <= 0.0f) {
        // Stored before OnDie so that its listeners can read the death type and already find Dead
        // true. The exact 0 matters because the dead checks compare with ==.
        deathDamageType = damageType;
        currentHealth = 0.0f;
        OnDie.Raise();
    }
}

void Health::ApplyDamageMessage(float damage) {
    ApplyDamage(damage, DamageTypes::None, nullptr);
}

void Health::Kill(int type) {
    if (!initialized) Init();
    if (currentHealth == 0.0f) return;
    deathDamageType = type;
    currentHealth = 0.0f;
    OnDie.Raise();
}

void Health::Heal(float amount) {
    if (!initialized) Init();
    if (currentHealth == 0.0f) return;
    currentHealth = std::min(maxHealth, currentHealth + amount);
}

void Health::Squash(bool isCritical, int damageType) {
    isSquashed = true;
    // With a maximum of 500 the floor is 200: 350 left gives 150 damage, while 180 left gives 0
    // instead of a negative amount that would heal.
    float damage = isCritical ? currentHealth : std::max(0.0f, currentHealth - SquashFloor * maxHealth);
    ApplyDamage(damage, damageType, nullptr);
}

void Health::ResetHealth(float ammount) {
    currentHealth = maxHealth * ammount;
}

void Health::ResetStates() {
    currentHealth = maxHealth;
    deathDamageType = 0;
    lastDamageTime = NeverDamaged;
}

float Health::GetCurrentHealth() {
    if (!initialized) Init();
    return currentHealth / maxHealth;
}

float Health::GetCurrentHealthNumeric() {
    if (!initialized) Init();
    return currentHealth;
}

bool Health::Dead() {
    if (!initialized) Init();
    return currentHealth == 0.0f;
}

bool Health::AttackedRecently(float interval) const {
    // Without this test the marker -1 would pass as a hit time early on: at time 2 with interval
    // 5, -3 < -1 holds.
    if (lastDamageTime == NeverDamaged) return false;
    return Engine::Time::GameTime() - interval < lastDamageTime;
}

Engine::Transform* Health::GetTargetBone() {
    if (!initialized) Init();
    return targetBone.Get();
}

}  // namespace App

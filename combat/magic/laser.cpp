/*
 * Turns each physics step of contact with the beam's trigger into laser damage or a broken lamp,
 * choosing the amount by the target's tag or layer. Targets without a Health are passed over.
 */
#include "combat/magic/laser.h"

#include "combat/BreakableItem.h"
#include "combat/BreakableItemInstantiate.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/ApplyDamageRedirect.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace App::Combat {

namespace {
void Hurt(Health* health, float damage) {
    if (health) health->ApplyDamage(damage, DamageTypes::Laser, nullptr);
}
}  // namespace

// Decided once, so the beam must already hang under its owner when it is created.
void laser::OnCreate() { isEnemyOwner = GetComponentInParent<Player::PlayerController>() == nullptr; }

void laser::BreakLamp(Engine::GameObject& lamp) {
    // A lamp may carry both components; each one present is told.
    if (auto* spawner = lamp.GetComponent<Vehicles::BreakableItemInstantiate>()) spawner->OnLaserDamage();
    if (auto* item = lamp.GetComponent<Vehicles::BreakableItem>()) item->OnLaserDamage();
}

void laser::OnTriggerStay(Engine::Collider& other) {
    Engine::GameObject& target = other.GameObject();
    // The player's own beam also ends here, so no later row can apply to the player.
    if (target.CompareTag(Tags::Player)) {
        if (isEnemyOwner) Hurt(target.GetComponent<Health>(), PlayerDamage);
    } else if (target.CompareTag(Tags::Enemy)) {
        Hurt(target.GetComponent<Health>(), EnemyDamage);
    } else if (auto* redirect = target.Layer() == Layers::Impact ? target.GetComponent<ApplyDamageRedirect>() : nullptr) {
        Hurt(redirect->GetHealth(), ImpactDamage);
    } else if (target.CompareTag(Tags::Lamp)) {
        BreakLamp(target);
    } else if (target.CompareTag(Tags::Vehicle)) {
        Hurt(target.GetComponent<Health>(), VehicleDamage);
        // The damage lands at each step, the push only when zero is drawn.
        if (Engine::Random::Range(0, 2) == 0) target.SendMessage("AddForceVehicle", VehiclePush);
    }
}

}  // namespace App::Combat

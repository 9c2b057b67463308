/*
 * Sorts whatever enters by its tag: the player and enemies are killed through their Health, and
 * others are touched only when destroy is set.
 */
#include "foundation/world/DeadTrigger.h"

#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace App {

void DeadTrigger::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject& entering = other.GameObject();
    // The tag is decided first, so a player or enemy without a Health is left alone even with
    // destroy set.
    if (entering.CompareTag(Tags::Player) || entering.CompareTag(Tags::Enemy)) {
        if (Health* health = entering.GetComponent<Health>()) health->Kill(DamageTypes::None);
    } else if (destroy) {
        Engine::Destroy(&entering);
    }
}

}  // namespace App

#include "combat/abilities/AbilityFrostRoad.h"

#include "combat/AdvancedFightController.h"
#include "foundation/effects/EffectsManager.h"
#include "foundation/health/Health.h"
#include "foundation/services/ServiceLocator.h"
#include "player/CharacterControl.h"
#include "player/ClimbController.h"
#include "player/PlayerModel.h"
#include "player/PlayerMonitor.h"

namespace App::Abilities {

void AbilityFrostRoad::OnInitialized() {
    Engine::GameObject* owner = Owner();
    characterControl = owner ? owner->GetComponentInChildren<Player::CharacterControl>() : nullptr;
    ownerHealth = owner ? owner->GetComponent<Health>() : nullptr;
}

bool AbilityFrostRoad::OnHasValidConditions() const {
    const auto* control = characterControl.Get();
    if (!control || !control->Grounded() || control->ForwardSpeed() < minSpeed) return false;
    if (auto* health = ownerHealth.Get(); health && health->Dead()) return false;
    // The player model is looked up each time: it follows a switch of the player character.
    const Player::PlayerModel& player = ServiceLocator::GetPlayerModel();
    if (const auto* climb = player.ClimbController(); climb && climb->Running()) return false;
    if (const auto* fight = player.FightController(); fight && fight->Running()) return false;
    const auto* monitor = player.PlayerMonitor();
    return !monitor || !monitor->IsSittingInAnyVehicle();
}

void AbilityFrostRoad::OnActivated(const glm::vec3&) {
    // A trail still attached is dropped like any other, so that it goes back to its pool in time.
    DropTrail();
    Engine::GameObject* owner = Owner();
    // Looked up when used: the characters of the menu carry their powers too, in a scene without effects.
    auto* manager = ServiceLocator::Get<Effects::EffectsManager>();
    auto* trail = manager && owner ? manager->GetEffect<Effects::GameplayEffect>(effectPrefab) : nullptr;
    if (!trail) return;
    trail->Activate(owner->Transform().Position(), &owner->Transform());
    trail->Transform().SetLocalPosition({0.0f, verticalOffset, 0.0f});
    activeEffect = trail;
}

void AbilityFrostRoad::OnDeactivated() { DropTrail(); }

void AbilityFrostRoad::DropTrail() {
    auto* trail = activeEffect.Get();
    activeEffect = nullptr;
    if (!trail) return;
    trail->Transform().SetParent(nullptr, true);
    trail->Deactivate(DroppedTrailTime);
}

}  // namespace App::Abilities

/*
 * Moves two pieces, the blast and its visual effect, between two states. Activation detaches them
 * from the owner and shows them at the given point, so they stay put while the owner walks on;
 * Park hides them and hangs them under the owner again.
 */
#include "combat/abilities/AbilityShockWave.h"

#include "combat/ProgressiveExplosion.h"

namespace App::Abilities {

namespace {
// The position is set after the parent, so it is a world position under either parent. A null
// parent detaches the piece.
void Place(Engine::Transform* piece, Engine::Transform* parent, const glm::vec3& position, bool shown) {
    if (!piece) return;
    piece->SetParent(parent, true);
    piece->GameObject().SetActive(shown);
    piece->SetPosition(position);
}
}  // namespace

void AbilityShockWave::OnInitialized() {
    explosion = GetComponentInChildren<Combat::ProgressiveExplosion>(true);
    effect = Transform().Find("Effect");
    Park();
}

void AbilityShockWave::OnActivated(const glm::vec3& position) {
    Engine::GameObject* owner = Owner();
    Place(explosion ? &explosion->Transform() : nullptr, nullptr, position, true);
    Place(effect.Get(), nullptr, position, true);
    if (auto* blast = explosion.Get()) {
        // Only the blast uses the owner's height: for a point (4, 2, 7) and an owner at y 0.5 it
        // explodes at (4, 0.5, 7), while the effect stays at y 2.
        const float height = owner ? owner->Transform().Position().y : position.y;
        blast->Explode({position.x, height, position.z}, owner);
    }
}

void AbilityShockWave::OnDeactivated() {
    Ability::OnDeactivated();
    Park();
}

void AbilityShockWave::Park() {
    Engine::GameObject* owner = Owner();
    if (!owner) return;
    Engine::Transform& ownerTransform = owner->Transform();
    Place(explosion ? &explosion->Transform() : nullptr, &ownerTransform, ownerTransform.Position(), false);
    Place(effect.Get(), &ownerTransform, ownerTransform.Position(), false);
}

}  // namespace App::Abilities

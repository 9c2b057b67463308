/*
 * Runs in two stages: activation only starts listening for the owner's knockdown, and
 * ActivateEffect later shows the storm and enables the trigger sphere. From then on OnTriggerStay
 * deals the hits, with checkedTransforms limiting each entity to one per physics step, and raises
 * hasTarget for living humans. LateUpdate reads and lowers that flag at each life check and ends
 * the storm when it was not raised. Deactivation disables the sphere and drops the subscription.
 */
#include "combat/abilities/LightningStormAbility.h"

#include "combat/elements/HumanFireManager.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/Time.h"
#include "platform/physics/SphereCollider.h"
#include "player/RagdollHelper.h"
#include "vehicles/VehicleComponents.h"

namespace App::Abilities {

void LightningStormAbility::OnCreate() {
    targetDetector = GetComponent<Engine::SphereCollider>();
    if (auto* detector = targetDetector.Get()) {
        detector->SetRadius(Radius);
        detector->SetEnabled(false);
    }
}

// The handler captures this object, so it must not outlive it in the owner's event.
void LightningStormAbility::OnDestroy() { LeaveOwnerEvent(); }

void LightningStormAbility::OnInitialized() {
    if (Engine::GameObject* owner = Owner()) ragdollHelper = owner->GetComponent<Player::RagdollHelper>();
    SetEffectVisible(false);
}

void LightningStormAbility::OnActivated(const glm::vec3&) {
    SetEffectVisible(false);
    if (auto* helper = ragdollHelper.Get())
        helper->OnRaggdolled.Add(this, [this](bool ragdolled) { OnOwnerRagdolled(ragdolled); });
}

void LightningStormAbility::ActivateEffect() {
    SetEffectVisible(true);
    // The first life check comes half a second after the storm goes live, which gives the physics
    // steps time to find someone.
    lifeCheckTimer.Run(LifeCheckIntrval);
    if (auto* detector = targetDetector.Get()) detector->SetEnabled(true);
}

// The sphere's enabled state doubles as the live flag, so without a sphere the storm is never
// live.
bool LightningStormAbility::EffectLive() const {
    const auto* detector = targetDetector.Get();
    return IsRunning() && detector && detector->Enabled();
}

void LightningStormAbility::OnDeactivated() {
    Ability::OnDeactivated();
    SetEffectVisible(false);
    if (auto* detector = targetDetector.Get()) detector->SetEnabled(false);
    LeaveOwnerEvent();
}

// Emptied every physics step, so that whoever was hit in one step can be hit again in the next.
void LightningStormAbility::FixedUpdate() { checkedTransforms.Clear(); }

void LightningStormAbility::LateUpdate() {
    if (!EffectLive() || !lifeCheckTimer.Done()) return;
    if (!hasTarget) {
        Deactivate();
        return;
    }
    lifeCheckTimer.Run(LifeCheckIntrval);
    // Each window must find a human anew: one seen at 0.3 seconds carries the storm past the check
    // at 0.5, but with nobody after that it ends at the next.
    hasTarget = false;
}

// Each entity is hit once per physics step however many of its colliders (ragdoll bones, car parts) are inside.
// A driver counts as an entity of his own, reached through the car's driver collider whichever of the car's
// colliders the step met first.
void LightningStormAbility::OnTriggerStay(Engine::Collider& other) {
    if (!EffectLive() || other.GameObject().CompareTag(Tags::Player)) return;
    const WhoIsResult found = WhoIs::Resolve(other, WhoIs::Masks().Flamethrower());
    // The owner is compared after resolving, since the collider met may be only a part of him.
    if (found.IsEmpty() || found.GameObject() == Owner()) return;
    const WhoIsEntities& kinds = WhoIs::Entities();
    if (found.Compare(kinds.RagdollablePlayer()) || found.Compare(kinds.RagdollableEnemy())) {
        if (checkedTransforms.Add(found.Transform())) HitHuman(*found.GameObject());
        return;
    }
    Engine::GameObject& vehicle = *found.GameObject();
    // Damage per second is scaled to the step: 100 with a step of 0.02 seconds takes 2 hit points.
    if (checkedTransforms.Add(found.Transform()))
        if (auto* health = vehicle.GetComponent<Health>())
            health->ApplyDamage(VehicleDamagePerSec * Engine::Time::FixedDeltaTime(), 0, Owner());
    auto* components = vehicle.GetComponent<Vehicles::VehicleComponents>();
    Engine::GameObject* driver = components ? components->GetPersonByCollider(&other) : nullptr;
    // A driver is heated rather than electrified, and does not raise hasTarget: vehicles and their
    // drivers alone do not keep the storm going.
    if (driver && checkedTransforms.Add(&driver->Transform()))
        if (auto* fire = driver->GetComponent<Combat::HumanFireManager>())
            fire->Heat(HumanHeatSpeed * Engine::Time::FixedDeltaTime(), Owner());
}

void LightningStormAbility::HitHuman(Engine::GameObject& human) {
    Health* health = CustomKestruneExtensions::GetComponentSafe<Health>(human);
    if (auto* ragdoll = human.GetComponent<Player::RagdollHelper>()) ragdoll->SetRagdolled(true);
    // A maximum health of 200 at 0.25 per second and a step of 0.02 seconds gives 1 per step.
    if (auto* fire = human.GetComponent<Combat::HumanFireManager>(); fire && health)
        fire->StartElectricity(Owner(), health->MaxHealth() * DamagePercent * Engine::Time::FixedDeltaTime());
    if (health && health->GetCurrentHealth() > 0.0f) hasTarget = true;
}

// Getting up again is ignored; only the knockdown ends the storm.
void LightningStormAbility::OnOwnerRagdolled(bool ragdolled) {
    if (ragdolled) Deactivate();
}

void LightningStormAbility::LeaveOwnerEvent() {
    if (auto* helper = ragdollHelper.Get()) helper->OnRaggdolled.RemoveOwner(this);
}

void LightningStormAbility::SetEffectVisible(bool visible) const {
    if (auto* shown = effect.Get()) shown->SetActive(visible);
}

}  // namespace App::Abilities

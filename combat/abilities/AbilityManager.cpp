/*
 * Creates the character's abilities from templates and drives them each frame. Passives are polled
 * on a timer and switched to match their conditions. A press of the primary button tries the
 * actives in random order and fires the first that can be paid for and activated. Both lists hold
 * references that may go empty, so every loop checks them before use.
 */
#include "combat/abilities/AbilityManager.h"

#include "combat/abilities/Ability.h"
#include "combat/shooting/VirtualTarget.h"
#include "foundation/health/EnergyScript.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CollectionExtensions.h"
#include "foundation/input/InputUtils.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/Template.h"
#include "platform/input/Input.h"

namespace App::Abilities {

namespace {
constexpr int InitialCapacity = 4;
}  // namespace

void AbilityManager::OnCreate() { Initialize(); }

void AbilityManager::Initialize() {
    virtualTarget = ServiceLocator::Get<Combat::VirtualTarget>();
    ownerHealth = GetComponent<Health>();
    energy = GetComponent<EnergyScript>();
    passives.reserve(InitialCapacity);
    actives.reserve(InitialCapacity);
    Instantiate(passiveAbilitiesPrefabs, passives);
    Instantiate(activeAbilitiesPrefabs, actives);
    passiveChecker.Run(PASSIVE_CHECK_INTERVAL);
}

// Null templates and those without an Ability are left out, so the list can be shorter than the
// authored one. Each ability is bound to this character before it is stored.
void AbilityManager::Instantiate(const std::vector<std::shared_ptr<Engine::Template>>& prefabs,
                                 std::vector<Engine::Ref<Ability>>& into) {
    for (const auto& prefab : prefabs) {
        if (!prefab) continue;
        Engine::GameObject* instance = Engine::Instantiate(*prefab);
        auto* ability = instance->GetComponent<Ability>();
        if (!ability) {
            // A template without the component would sit in the scene doing nothing: say which one.
            Engine::Debug::LogError("Ability template '{0}' has no Ability component.", prefab->Name());
            Engine::DestroyImmediate(instance);
            continue;
        }
        ability->Initialize(GameObject());
        into.emplace_back(ability);
    }
}

void AbilityManager::Update() {
    if (passiveChecker.Done()) CheckPassives();
    if (InputUtils::AbilityPrimary.IsDown()) FireActive();
    // A development aid only: a shipped game has no key that takes the player's health.
    if (Engine::Debug::isDebugBuild && Engine::Input::GetKeyDown(Engine::KeyCode::K) && ownerHealth)
        ownerHealth->ApplyDamage(DebugDamageShare * ownerHealth->GetCurrentHealthNumeric(), 0, nullptr);
}

// Acts only on a mismatch: idle and valid starts the ability, running and invalid ends it. The
// timer restarts after the pass, so passes are at least PASSIVE_CHECK_INTERVAL apart.
void AbilityManager::CheckPassives() {
    for (const auto& ref : passives) {
        Ability* ability = ref.Get();
        if (!ability) continue;
        const bool valid = ability->HasValidConditions();
        if (!ability->IsRunning() && valid)
            ability->Activate(glm::vec3(0.0f));
        else if (ability->IsRunning() && !valid)
            ability->Deactivate();
    }
    passiveChecker.Run(PASSIVE_CHECK_INTERVAL);
}

void AbilityManager::FireActive() {
    // Shuffles the member list itself, so the order seen through Actives() changes with each
    // press.
    CollectionExtensions::Shuffle(actives);
    for (const auto& ref : actives) {
        Ability* ability = ref.Get();
        if (!ability || !HasEnergyFor(*ability) || !ability->CanActivate()) continue;
        const glm::vec3 position = ActivationPosition(*ability);
        // EnergyDrain is a share of the maximum: 0.2 with a maximum of 50 takes 10. It is paid
        // only once every check has passed, so a refused ability costs nothing.
        if (auto* pool = energy.Get()) pool->ConsumeEnergy(ability->EnergyDrain * pool->MaxEnergy());
        ability->Activate(position);
        return;
    }
}

// A character without an EnergyScript uses abilities for free.
bool AbilityManager::HasEnergyFor(const Ability& ability) {
    EnergyScript* pool = energy.Get();
    return !pool || pool->GetCurrentEnergy() >= ability.MinEnergyRequired;
}

glm::vec3 AbilityManager::ActivationPosition(const Ability& ability) const {
    if (!ability.UseTargetPosition || !virtualTarget) return glm::vec3(0.0f);
    const glm::vec3 aim = virtualTarget->Transform().Position();
    // A MaxRange of zero or less means no limit.
    if (ability.MaxRange <= 0.0f) return aim;
    const glm::vec3 from = Position();
    const glm::vec3 toAim = aim - from;
    const float distance = glm::length(toAim);
    if (distance < ability.MaxRange) return aim;
    // Pulls the point back along the line of aim: from the origin to (30, 0, 40) is 50, so a
    // MaxRange of 10 gives (6, 0, 8). The distance cannot be zero here, as anything below the
    // positive MaxRange has already returned.
    return from + toAim / distance * ability.MaxRange;
}

void AbilityManager::OnOwnerDied() {
    for (const auto& ref : passives)
        if (ref) ref->OwnerDied();
    for (const auto& ref : actives)
        if (ref) ref->OwnerDied();
}

}  // namespace App::Abilities

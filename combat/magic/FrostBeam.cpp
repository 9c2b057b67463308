/*
 * Sorts what enters the beam's trigger by tag or layer and either acts at once or, for an enemy,
 * starts a countdown in humanTargets. Update takes an enemy whose countdown has run out off that
 * list and hands it to Freeze, which starts a pooled ice effect and records it in runningEffects.
 * The two lists together keep an enemy that is already timing or frozen from being timed again,
 * and a callback from the effect removes its record when the ice ends.
 */
#include "combat/magic/FrostBeam.h"

#include <algorithm>

#include "combat/abilities/AbilityEffect.h"
#include "combat/magic/laser.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/effects/EffectsManager.h"
#include "foundation/health/IParalyzable.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace App::Combat {

namespace {
// A reservation only: the list still grows if more than 16 ice blocks run at once.
constexpr std::size_t RunningEffectsCapacity = 16;
}

void FrostBeam::OnCreate() {
    runningEffects.reserve(RunningEffectsCapacity);
    player = ServiceLocator::GetGameObject(Tags::Player, false);
}

// Ice already running stays in runningEffects, so an enemy still frozen is not timed again when
// the beam comes back on.
void FrostBeam::OnDisable() { humanTargets.clear(); }

bool FrostBeam::IsHeldOrFrozen(const Engine::GameObject& human) const {
    const auto held = [&](const HumanTarget& pending) { return pending.human.Get() == &human; };
    const auto frozen = [&](const Engine::Ref<Abilities::AbilityEffect>& effect) {
        return effect && effect->Target() == &human;
    };
    return std::ranges::any_of(humanTargets, held) || std::ranges::any_of(runningEffects, frozen);
}

void FrostBeam::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject& target = other.GameObject();
    if (target.CompareTag(Tags::Enemy)) {
        if (IsHeldOrFrozen(target)) return;
        HumanTarget& pending = humanTargets.emplace_back(HumanTarget{&target, DurationTimer{}});
        pending.timer.Run(freezeHumanTime);
    } else if (target.CompareTag(Tags::Lamp)) {
        laser::BreakLamp(target);
    } else if (target.CompareTag(Tags::Vehicle)) {
        Paralyze(target);
    } else if (target.Layer() == Layers::Impact) {
        // What gets paralysed here is the vehicle resolved from the collider, which need not be
        // the object that was hit; with no vehicle found nothing happens.
        const WhoIsResult vehicle = WhoIs::Resolve(other, WhoIs::Masks().AllVehicles());
        if (Engine::GameObject* found = vehicle.GameObject()) Paralyze(*found);
    }
}

// Only the enemy that walked out is spared; the others in the beam keep their timers.
void FrostBeam::OnTriggerExit(Engine::Collider& other) {
    Engine::GameObject& target = other.GameObject();
    if (!target.CompareTag(Tags::Enemy)) return;
    // Dropping the entry discards the time served: with 1 second to freeze, an enemy that leaves
    // after 0.6 and returns waits the full second again.
    std::erase_if(humanTargets, [&](const HumanTarget& pending) { return pending.human.Get() == &target; });
}

void FrostBeam::Update() {
    // A target destroyed while timing has nothing left to freeze.
    std::erase_if(humanTargets, [](const HumanTarget& pending) { return !pending.human; });
    for (std::size_t i = 0; i < humanTargets.size();) {
        if (!humanTargets[i].timer.Done()) {
            ++i;
            continue;
        }
        Engine::GameObject* human = humanTargets[i].human.Get();
        // The entry goes before Freeze runs, so an enemy is tried once per stay even when no ice
        // can be started. The index stays put because the next entry slides into its place.
        humanTargets.erase(humanTargets.begin() + static_cast<std::ptrdiff_t>(i));
        Freeze(*human);
    }
}

void FrostBeam::Freeze(Engine::GameObject& human) {
    // Looked up when used: a beam may stand in a scene without effects (the menu's characters).
    auto* manager = ServiceLocator::Get<Effects::EffectsManager>();
    auto* ice = manager ? manager->GetEffect<Effects::GameplayEffect>(frostEffect) : nullptr;
    if (!ice) return;
    ice->Activate(human.Transform().Position());
    auto* crystal = ice->GetComponent<Abilities::AbilityEffect>();
    if (!crystal) return;
    // The ice block may outlive the beam: the callback reaches the beam through a reference that tells.
    Engine::Ref<FrostBeam> self{this};
    crystal->Activate(player.Get(), &human, [self](Abilities::AbilityEffect& ended) {
        // Also sweeps out references whose effect no longer exists, since those would never match
        // the ended one.
        if (FrostBeam* beam = self.Get())
            std::erase_if(beam->runningEffects, [&](const auto& effect) { return effect.Get() == &ended || !effect; });
    });
    runningEffects.emplace_back(crystal);
}

void FrostBeam::Paralyze(Engine::GameObject& target) const {
    for (IParalyzable* paralyzable : target.GetComponents<IParalyzable>()) paralyzable->Paralyze(paralyzeDuration);
}

}  // namespace App::Combat

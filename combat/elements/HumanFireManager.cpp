/*
 * Runs a burn, by fire or acid, and an electric shock on one human, each kept alive by its own
 * timer. Heat gathers contact heat and lights a burn through StartFire; Update then cools the
 * heat, deals the periodic hits, repeats the yells and calls StopFire or StopElectricity when a
 * timer runs out. Fire and acid share the burn timer, so only one kind counts at a time, while a
 * shock may overlap either.
 */
#include "combat/elements/HumanFireManager.h"

#include <algorithm>

#include "combat/elements/ClothesManager.h"
#include "combat/elements/MeshSurfaceEffect.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/effects/ParticlesGroup.h"
#include "foundation/health/Health.h"
#include "foundation/settings/AudioClipsScriptableObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace App::Combat {

namespace {

void StopAndClear(Particles::ParticlesGroup* group) {
    if (!group) return;
    group->Stop();
    group->Clear();
}

// Forgets the covered mesh, stops following it and hides the effect.
void ClearAndHide(MeshSurfaceEffect* effect) {
    if (!effect) return;
    effect->Clear();
    effect->SetEnabled(false);
    effect->GameObject().SetActive(false);
}

}  // namespace

void HumanFireManager::SetFireEffects(MeshSurfaceEffect* updater, Particles::ParticlesGroup* group) {
    rendererUpdater = updater;
    particlesGroup = group;
}

void HumanFireManager::SetAcidEffects(MeshSurfaceEffect* updater, Particles::ParticlesGroup* group) {
    acidRendererUpdater = updater;
    acidParticlesGroup = group;
}

void HumanFireManager::SetElectricEffects(MeshSurfaceEffect* updater, Particles::ParticlesGroup* group) {
    electricRendererUpdater = updater;
    electricParticlesGroup = group;
}

void HumanFireManager::OnCreate() {
    health = GetComponent<Health>();
    StopAndClear(particlesGroup.Get());
    if (rendererUpdater) {
        rendererUpdater->SetEnabled(false);
        rendererUpdater->GameObject().SetActive(false);
    }
    // The tag is read once here; the mesh swap, damage amounts and yells rely on the stored
    // answer, so a later tag change goes unnoticed.
    isPlayer = GameObject().CompareTag(Tags::Player);
    if (electricRendererUpdater) electricRendererUpdater->GameObject().SetActive(false);
}

void HumanFireManager::Start() {
    // The player's body mesh may be swapped out while the model is dressed on its first frames.
    if (isPlayer) meshSwapTimer.Run(MeshSwapDelay);
}

bool HumanFireManager::HasElectricEffects() const {
    return electricRendererUpdater && electricParticlesGroup;
}

// Looked up anew at each Bind, so a changed shirt is picked up by the next effect, while a running
// one keeps its old mesh. With a clothes manager set, the body mesh plays no part.
Engine::GameObject* HumanFireManager::EffectTarget() const {
    if (clothesManager) return clothesManager->GetWearedItem(ClothesType::Shirt);
    return mesh.Get();
}

void HumanFireManager::Bind(MeshSurfaceEffect& effect) const {
    effect.GameObject().SetActive(true);
    effect.SetMesh(EffectTarget());
    effect.SetEnabled(true);
}

// Heat of 0.9 plus an amount of 0.3 gives 1.2, which lights the burn and is then stored as 1.0.
// Without contact, full heat takes five seconds to fade. Contact also hurts directly, by twice the
// amount for an AI human and once for the player.
void HumanFireManager::Heat(float amount, Engine::GameObject* source) {
    heat += amount;
    if (heat >= 1.0f) StartFire(source, false);
    heat = std::clamp(heat, 0.0f, 1.0f);
    if (health) health->ApplyDamage(amount * (isPlayer ? PlayerHeatDamage : HeatDamage), DamageTypes::Burn, source);
}

void HumanFireManager::StartFire(Engine::GameObject* source, bool acidType) {
    typeIsAcid = acidType;
    // Must be read before the timer is started below, as IsBurning looks at that same timer and
    // would report a burn every time.
    const bool wasBurning = IsBurning();
    agressor = source;
    stopTimer.Run(BurnSeconds);
    if (wasBurning) return;

    // A burn lit right after a tick waits for the next interval rather than hurting twice in a row.
    if (!hitTimer.Running() || hitTimer.Done(RetickShare)) hitTimer.FakeDone(HitInterval);
    if (particlesGroup) particlesGroup->Play();

    MeshSurfaceEffect* other = acidType ? rendererUpdater.Get() : acidRendererUpdater.Get();
    MeshSurfaceEffect* own = acidType ? acidRendererUpdater.Get() : rendererUpdater.Get();
    if (other) other->GameObject().SetActive(false);
    if (own) Bind(*own);
    Yell();
}

void HumanFireManager::StopFire() {
    stopTimer.Stop();
    hitTimer.Stop();
    yellDelayTimer.Stop();
    agressor = nullptr;
    if (particlesGroup) particlesGroup->Stop();
    for (MeshSurfaceEffect* effect : {rendererUpdater.Get(), acidRendererUpdater.Get()}) {
        if (!effect) continue;
        effect->Clear();
        effect->SetEnabled(false);
    }
    if (acidRendererUpdater) acidRendererUpdater->GameObject().SetActive(false);
}

void HumanFireManager::StartElectricity(Engine::GameObject* source, float damage) {
    if (!HasElectricEffects()) return;
    Bind(*electricRendererUpdater);
    electricParticlesGroup->Play();
    electricityTimer.Run(ElectricitySeconds);
    if (health) health->ApplyDamage(damage, DamageTypes::Electricity, source);
}

void HumanFireManager::StopElectricity() {
    StopAndClear(electricParticlesGroup.Get());
    ClearAndHide(electricRendererUpdater.Get());
    electricityTimer.Stop();
}

void HumanFireManager::Update() {
    if (meshSwapTimer.Done()) {
        meshSwapTimer.Stop();
        // Bind reads the mesh only when an effect starts, so the swap reaches later effects and
        // not one already bound.
        if (mesh && !mesh->ActiveInHierarchy() && mesh2) mesh = mesh2;
    }

    heat = std::max(0.0f, heat - HeatFallPerSecond * Engine::Time::DeltaTime());

    // A human taken from its pool may come back with its flames switched on but never lit.
    const bool fireAwaken = particlesGroup && particlesGroup->Awaken();
    const bool acidAwaken = acidParticlesGroup && acidParticlesGroup->Awaken();
    if ((fireAwaken || acidAwaken) && !IsBurning()) {
        StopAndClear(particlesGroup.Get());
        StopAndClear(acidParticlesGroup.Get());
    }

    if (HasElectricEffects()) {
        if (electricParticlesGroup->Awaken() && !IsElectrified()) StopAndClear(electricParticlesGroup.Get());
        if (electricityTimer.Done()) StopElectricity();
    }

    if (stopTimer.Running()) UpdateYell();

    // A burn whose first hit lands at once has room for six, near 0, 2, 4, 6, 8 and 10 seconds:
    // 150 damage for an AI human, 75 for the player. The timer restarts before the damage, so a
    // StopFire called in answer to it is not undone.
    if (hitTimer.Done()) {
        hitTimer.Run(HitInterval);
        if (health) {
            health->ApplyDamage(isPlayer ? PlayerHitDamage : HitDamage,
                                typeIsAcid ? DamageTypes::Acid : DamageTypes::Burn, agressor.Get());
        }
    }

    // Checked after the hit, since StopFire stops the hit timer and forgets the source, which
    // would lose a hit due in the same frame.
    if (stopTimer.Done()) StopFire();
}

// Yells cease after 80 percent of the burn, 8.8 of 11 seconds. Until then an AI human yells again
// once its source is silent, while the player first waits out the 1.5 second delay, counted from
// the first silent frame.
void HumanFireManager::UpdateYell() {
    const bool silent = !audioSource || !audioSource->IsPlaying();
    const bool alive = health && !health->Dead();
    if (!silent || !alive || stopTimer.Done(YellShare)) return;
    if (!isPlayer) {
        Yell();
        return;
    }
    if (!yellDelayTimer.Running()) yellDelayTimer.Run(YellDelay);
    if (yellDelayTimer.Done()) {
        yellDelayTimer.Stop();
        Yell();
    }
}

void HumanFireManager::Yell() {
    if (!audioSource || !yellClips) return;
    if (auto clip = yellClips->GetRandomClip()) audioSource->PlayOneShot(clip);
}

void HumanFireManager::ResetStates() {
    stopTimer.Stop();
    hitTimer.Stop();
    yellDelayTimer.Stop();
    electricityTimer.Stop();
    agressor = nullptr;
    StopAndClear(particlesGroup.Get());
    StopAndClear(acidParticlesGroup.Get());
    StopAndClear(electricParticlesGroup.Get());
    ClearAndHide(rendererUpdater.Get());
    ClearAndHide(acidRendererUpdater.Get());
    ClearAndHide(electricRendererUpdater.Get());
}

}  // namespace App::Combat

/*
 * Runs the life cycle shared by abilities: Initialize binds and hides the object, Activate starts
 * the timers, and Update calls Deactivate when the running time is over. The hooks are called
 * after the base state has changed, so OnActivated already sees the ability running and
 * OnDeactivated sees it idle.
 */
#include "combat/abilities/Ability.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace App::Abilities {

void Ability::Initialize(Engine::GameObject& newOwner) {
    owner = &newOwner;
    audioSource = GetComponent<Engine::AudioSource>();
    Transform().SetLocalPosition(glm::vec3(0.0f));
    GameObject().SetActive(false);
    OnInitialized();
}

bool Ability::CanActivate() const {
    return !isRunning && !durationTimer.InProgress() && reuseTimer <= Engine::Time::GameTime() &&
           OnHasValidConditions();
}

void Ability::Activate(const glm::vec3& position) {
    if (!CanActivate()) return;
    GameObject().SetActive(true);
    if (Duration > 0.0f) durationTimer.Run(Duration);
    if (CastTime > 0.0f) castTimer.Run(CastTime);
    isRunning = true;
    animParam = m_AnimParam;
    OnActivated(position);
    PlaySound(ActivationSound);
}

void Ability::Deactivate() {
    if (!isRunning) return;
    isRunning = false;
    animParam = 0;
    // Counted from the end of the run, not its start: ending at 100 with a ReuseTime of 5 allows
    // the next activation from 105 on.
    reuseTimer = Engine::Time::GameTime() + ReuseTime;
    durationTimer.Stop();
    OnDeactivated();
}

void Ability::ResetDuration() {
    if (Duration > 0.0f) durationTimer.Run(Duration);
}

void Ability::PlaySound(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (auto* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
}

void Ability::Update() {
    if (!isRunning) return;
    if (durationTimer.Done()) {
        durationTimer.Stop();
        Deactivate();
        return;
    }
    // The end of the cast only clears the published parameter; the ability itself runs on.
    if (castTimer.Done()) {
        castTimer.Stop();
        animParam = 0;
    }
}

void Ability::OnDeactivated() { GameObject().SetActive(false); }

}  // namespace App::Abilities

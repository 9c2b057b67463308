#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace App::Abilities {

// A power of a character: a scene object of its own, made from a template and bound to an owner. It is
// hidden while idle and shown while it runs. This base keeps the rules every power shares (running time,
// cast time, reuse delay, energy price, range); the concrete powers fill in the five hooks.
class Ability : public Engine::Behaviour {
public:
    // Authored on each ability template.
    // Running time; 0 or less: runs until something deactivates it.
    float Duration = 0.0f;
    // Delay after a deactivation before it can run again.
    float ReuseTime = 0.0f;
    // How long AnimParam is published after activation; 0 or less: until deactivation.
    float CastTime = 0.0f;
    // The ability manager passes the aim point as the activation position.
    bool UseTargetPosition = false;
    // Fraction of the maximum energy the owner must have for the ability manager to fire it.
    float MinEnergyRequired = 0.0f;
    // Effect radius, metres.
    float Radius = 0.0f;
    // The ability manager pulls a farther aim point back to this distance; 0 or less: no limit.
    float MaxRange = 0.0f;
    // Whether the owner may move while it runs.
    bool CanMove = true;
    // Energy price. Fired by the ability manager: this share of the owner's maximum energy, once at
    // activation. Run by the magic shield: this many energy units per second while it runs.
    float EnergyDrain = 0.0f;
    // Published in AnimParam while casting.
    int m_AnimParam = 0;
    // Played once on activation.
    std::shared_ptr<Engine::AudioClip> ActivationSound;

    // Binds a fresh instance to its owner; owners call it once right after instantiating the template.
    void Initialize(Engine::GameObject& owner);

    // Not running, no running time left, the reuse delay over, and the concrete conditions met.
    bool CanActivate() const;
    bool IsActivationReady() const { return CanActivate(); }
    bool HasValidConditions() const { return OnHasValidConditions(); }

    // Starts the ability at a world position; refused silently when it cannot activate.
    void Activate(const glm::vec3& position);
    // Ends a running ability and starts its reuse delay; an idle ability is left as it is.
    void Deactivate();
    // Runs the running time again from now, when there is one.
    void ResetDuration();
    void PlaySound(const std::shared_ptr<Engine::AudioClip>& clip);
    void OwnerDied() { OnOwnerDied(); }

    Engine::GameObject* Owner() const { return owner.Get(); }
    bool IsRunning() const { return isRunning; }
    int AnimParam() const { return animParam; }
    // Game time of the earliest next activation.
    float ReuseReadyAt() const { return reuseTimer; }

    void Update() override;

protected:
    virtual void OnInitialized() {}
    virtual void OnActivated(const glm::vec3& position) { (void)position; }
    // Hides the ability object; an override that keeps this calls it first.
    virtual void OnDeactivated();
    virtual bool OnHasValidConditions() const { return true; }
    virtual void OnOwnerDied() {}

    Engine::AudioSource* AudioSource() const { return audioSource.Get(); }

private:
    Engine::Ref<Engine::GameObject> owner;
    bool isRunning = false;
    int animParam = 0;
    DurationTimer durationTimer;
    DurationTimer castTimer;
    Engine::Ref<Engine::AudioSource> audioSource;
    // Instances live as long as their scene, so the game clock serves as the scene's own clock here.
    float reuseTimer = 0.0f;
};

}  // namespace App::Abilities

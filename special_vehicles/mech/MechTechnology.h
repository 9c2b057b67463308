#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace App::Abilities {
class Ability;
}

namespace App::SpecialVehicles {

class MechController;

// The add-on a mech may carry (jetpack, roller): while it is switched on it takes over the mech's movement.
// It sits on the mech's root; its host, MechController, calls the virtual slots without knowing which add-on
// it has. An add-on does nothing before Initialize.
class MechTechnology : public Engine::Behaviour {
public:
    // Speed scale of the add-on's motion: m/s for the roller, a force factor for the jetpack.
    float m_MaxForwardSpeed = 10.0f;
    std::shared_ptr<Engine::AudioClip> activationSound;
    std::shared_ptr<Engine::AudioClip> deactivationSound;

    // Binds the add-on to its host; the host calls it once, when it is created. The sounds play on the host's
    // Effects source (none: silent).
    void Initialize(MechController& controller);
    bool IsInitialized() const { return isInitialized; }

    // The switch with its sound: the host's toggle and switch-off call these. The sound plays whatever the
    // add-on makes of the request (a jetpack still rising only notes a switch-off).
    void Activate();
    void Deactivate();

    void Move(const glm::vec2& direction) { OnMove(direction); }
    void Turn(float turn) { OnTurn(turn); }
    void MoveUp() { OnMoveUp(); }
    void MoveDown() { OnMoveDown(); }
    bool IsAbilitySupported(const Abilities::Ability* ability) const { return OnIsAbilitySupported(ability); }

    float MaxForwardSpeed() const { return m_MaxForwardSpeed; }

    // The slots, with the base behaviour of an add-on that changes nothing.
    virtual bool CanActivate() const { return true; }
    virtual bool CanMove() const { return true; }
    virtual bool IsActive() const { return false; }
    virtual bool IsFlying() const { return false; }
    virtual bool CanFly() const { return false; }
    virtual void OnInitialize() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // The move input (x sideways, y forward), each physics step while the add-on is active.
    virtual void OnMove(const glm::vec2& direction) {}
    // Degrees to turn this physics step.
    virtual void OnTurn(float turn) {}
    virtual void OnMoveUp() {}
    virtual void OnMoveDown() {}
    // Whether the mech may keep the ability (its shield) while the add-on is on; none counts as supported.
    virtual bool OnIsAbilitySupported(const Abilities::Ability* ability) const { return true; }

protected:
    void PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip);

    MechController* Controller() const;
    Engine::Animator* Animator() const;

private:
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<MechController> mechController;
    bool isInitialized = false;
};

}  // namespace App::SpecialVehicles

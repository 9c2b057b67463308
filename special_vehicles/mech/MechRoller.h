#pragma once

#include "special_vehicles/mech/MechTechnology.h"

namespace Engine {
class Rigidbody;
}

namespace App::SpecialVehicles {

class MechSounds;

// The mech's wheeled add-on. Switched on, the mech folds onto its wheels for a moment and then rolls toward the
// input, relative to its cabin, with a rolling sound; switched off, it takes as long to stand up again. The
// shield is down while it rolls.
class MechRoller : public MechTechnology {
public:
    enum class State { None = 0, Activating = 1, Activated = 2, Deactivating = 3 };

    // Seconds from switching on to rolling, and from switching off to walking.
    float m_ActivationDuration = 1.0f;
    float m_DeactivationDuration = 1.0f;

    State GetState() const { return state; }

    bool CanActivate() const override { return state == State::None; }
    bool CanMove() const override { return state == State::Activated; }
    bool IsActive() const override { return state != State::None; }
    void OnInitialize() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnMove(const glm::vec2& direction) override;
    void OnTurn(float turn) override;
    // The shield (any kind of absorbing shield) cannot stand while the mech rolls.
    bool OnIsAbilitySupported(const Abilities::Ability* ability) const override;

private:
    // Each wait writes its state when it ends, whatever happened meanwhile.
    Engine::Routine EnterState(State passing, State reached, float seconds);
    void ActivateMoveSound(bool active);

    State state = State::None;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<MechSounds> sounds;
};

}  // namespace App::SpecialVehicles

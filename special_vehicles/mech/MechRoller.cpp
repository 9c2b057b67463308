/*
 * Drives the rolling movement of a mech through a four-step state. Switching on or off starts a
 * timed routine that holds a passing state and then writes the reached one, and movement is
 * accepted only in Activated. The animator and controller come from the MechTechnology base, so
 * OnInitialize has to run after the base has stored its host.
 */
#include "special_vehicles/mech/MechRoller.h"

#include <cmath>

#include <glm/glm.hpp>

#include "combat/abilities/AbilityAbsorbShield.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "special_vehicles/mech/MechCabinRotator.h"
#include "special_vehicles/mech/MechController.h"
#include "special_vehicles/mech/MechSounds.h"

namespace App::SpecialVehicles {
namespace {

const int AnimRollerParamID = Engine::Animator::StringToHash("roller");
const int AnimTurnParamID = Engine::Animator::StringToHash("turn");

// Below this alignment of body and cabin (about 84 degrees apart) the turn has no side to play.
constexpr float SidewaysDot = 0.1f;

// A vector with no horizontal part comes back as zero rather than being divided by a zero length,
// which would give NaN; OnTurn then sees a dot of 0.
glm::vec3 LevelDirection(const glm::vec3& v) {
    const glm::vec3 level(v.x, 0.0f, v.z);
    const float length = glm::length(level);
    return length > 0.0f ? level / length : level;
}

}  // namespace

void MechRoller::OnInitialize() {
    rigidbody = GetComponent<Engine::Rigidbody>();
    sounds = GetComponentInChildren<MechSounds>(true);
}

void MechRoller::OnActivate() {
    if (Engine::Animator* animator = Animator()) animator->SetBool(AnimRollerParamID, true);
    StartRoutine(EnterState(State::Activating, State::Activated, m_ActivationDuration));
}

void MechRoller::OnDeactivate() {
    if (Engine::Animator* animator = Animator()) animator->SetBool(AnimRollerParamID, false);
    // OnMove ignores input outside Activated, so it could not stop the loop once the state
    // changes; it has to be stopped here.
    ActivateMoveSound(false);
    StartRoutine(EnterState(State::Deactivating, State::None, m_DeactivationDuration));
}

// The passing state is written before the wait, so CanActivate already refuses while the mech is
// still folding or standing up.
Engine::Routine MechRoller::EnterState(State passing, State reached, float seconds) {
    state = passing;
    co_await Engine::WaitForSeconds(seconds);
    state = reached;
}

void MechRoller::OnMove(const glm::vec2&) {
    if (state != State::Activated) return;
    MechController* controller = Controller();
    if (!controller || !rigidbody) return;
    const glm::vec3 direction = controller->MoveAccordingToCameraDiraction(Engine::Time::DeltaTime());
    // The direction's length counts twice, once in speed and once here: with a maximum of 10, a
    // level direction of length 0.5 gives 5 and then 2.5 m/s.
    const float speed = glm::length(direction) * m_MaxForwardSpeed;
    // Level like walking: the vertical velocity is set to 0 as well.
    rigidbody->SetVelocity({direction.x * speed, 0.0f, direction.z * speed});
    ActivateMoveSound(speed != 0.0f);
}

void MechRoller::OnTurn(float turn) {
    MechController* controller = Controller();
    Engine::Animator* animator = Animator();
    if (!controller || !animator || !controller->Cabine()) return;
    // The sign tells whether the body faces with the cabin or against it. Facing backward the dot
    // is -1, so a turn of 20 is played as -20.
    const float dot = glm::dot(LevelDirection(Transform().Forward()),
                               LevelDirection(controller->Cabine()->Transform().Forward()));
    animator->SetFloat(AnimTurnParamID, std::abs(dot) < SidewaysDot ? 0.0f : (dot > 0.0f ? turn : -turn));
}

bool MechRoller::OnIsAbilitySupported(const Abilities::Ability* ability) const {
    // A null ability also casts to null and so counts as supported.
    return dynamic_cast<const Abilities::AbilityAbsorbShield*>(ability) == nullptr;
}

void MechRoller::ActivateMoveSound(bool active) {
    Engine::AudioSource* roller = sounds ? sounds->Roller.Get() : nullptr;
    if (!roller) return;
    // OnMove asks for the sound on every moving step, so a source that is already playing is left
    // alone instead of being started again.
    if (!active)
        roller->Stop();
    else if (!roller->IsPlaying())
        roller->Play();
}

}  // namespace App::SpecialVehicles

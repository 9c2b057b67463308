/*
 * Flies the mech through four states: None, Launch, Flying, Landing and back to None. OnActivate
 * starts the launch routine, which leads to the hover, or to the fall if a switch-off was
 * requested on the way up. FixedUpdate applies the climb, sink and hover forces and then looks for
 * ground, which ends both hover and fall. Drag is raised on entering the hover and must be given
 * back on every way out of it.
 */
#include "special_vehicles/mech/MechJetpack.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "special_vehicles/mech/JetControl.h"
#include "special_vehicles/mech/MechController.h"
#include "special_vehicles/mech/MechSounds.h"

namespace App::SpecialVehicles {
namespace {

const int AnimLandID = Engine::Animator::StringToHash("land");
const int AnimJetpackID = Engine::Animator::StringToHash("jetpack");

// Drag in flight: the hover comes to rest soon after the push ends.
constexpr float FlightDrag = 1.0f;

}  // namespace

// Landing counts as ready, so a falling mech can be caught in the air. Launch and Flying refuse,
// which makes the controller's toggle switch the jetpack off.
bool MechJetpack::CanActivate() const { return state == JetpackState::None || state == JetpackState::Landing; }

void MechJetpack::OnInitialize() {
    body = GetComponent<Engine::Rigidbody>();
    // Emptied first, so that initializing again does not list the jets twice.
    jets.clear();
    for (JetControl* jet : GetComponentsInChildren<JetControl>(true)) jets.emplace_back(jet);
    sounds = GetComponentInChildren<MechSounds>(true);
}

void MechJetpack::OnActivate() {
    if (Engine::Animator* animator = Animator()) animator->SetBool(AnimLandID, false);
    if (!CanActivate()) return;
    // A falling mech is already in the air and goes straight back to the hover; only a start from
    // None needs the launch impulse.
    if (state == JetpackState::Landing)
        SetFlyingState();
    else
        SetLaunchState();
    ActivateJets(true);
    SetFallingEffect(false);
}

void MechJetpack::OnDeactivate() {
    switch (state) {
        case JetpackState::None:
            return;
        case JetpackState::Launch:
            // The launch routine drops the mech at the top of the climb.
            isDeactivationRequest = true;
            return;
        case JetpackState::Flying:
        case JetpackState::Landing:
            // The fall runs with the walking drag. If the mech is already falling, the backup is
            // empty and this changes nothing.
            RestoreDrag();
            SetFallingState();
            return;
    }
}

void MechJetpack::OnMove(const glm::vec2&) {
    if (state != JetpackState::Flying || !body) return;
    MechController* controller = Controller();
    if (!controller) return;
    // Turns the legs toward the input while the cabin keeps its aim, so the push along the facing follows it.
    const glm::vec3 direction = controller->MoveAccordingToCameraDiraction(Engine::Time::DeltaTime());
    // The push grows with the length of the level direction, so no input means no force, and a
    // change of course builds up as the legs turn.
    body->AddForce(glm::normalize(Transform().Forward()) * MoveForce * glm::length(direction) * m_MaxForwardSpeed,
                   Engine::ForceMode::Force);
}

void MechJetpack::OnMoveUp() {
    // Only a flag is set here; FixedUpdate spends it, so several requests before one physics step
    // give a single push.
    if (state == JetpackState::Flying) isFlyingUp = true;
}

void MechJetpack::OnMoveDown() {
    if (state == JetpackState::Flying) isFlyingDown = true;
}

void MechJetpack::FixedUpdate() {
    if (!IsInitialized() || !body) return;
    // A climb wins over a sink asked for in the same step; the sink waits for a later one.
    if (isFlyingUp) {
        body->AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * UpForce, Engine::ForceMode::Force);
        isFlyingUp = false;
    } else if (isFlyingDown) {
        body->AddForce(glm::vec3(0.0f, -1.0f, 0.0f) * DownForce, Engine::ForceMode::Force);
        isFlyingDown = false;
    }
    // An upward force of mass times gravity cancels the weight: a body of 1000 kg under 9.81 m/s²
    // gets 9810 N. Height then changes only through other forces and the speed left over.
    if (state == JetpackState::Flying)
        body->AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * body->Mass() * glm::length(Engine::Physics::Gravity()),
                       Engine::ForceMode::Force);
    CheckCanLand();
    if (Engine::Animator* animator = Animator()) animator->SetBool(AnimJetpackID, state != JetpackState::None);
}

void MechJetpack::SetLaunchState() {
    state = JetpackState::Launch;
    launchRoutine = StartRoutine(Launch(LaunchForce));
}

Engine::Routine MechJetpack::Launch(float force) {
    const float startHeight = Transform().Position().y;
    float height = 0.0f;
    float highest = 0.0f;
    if (sounds && sounds->Engine) sounds->Engine->PlayOneShot(launchSound);
    if (body) body->AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * force, Engine::ForceMode::Impulse);
    const float launchedAt = Engine::Time::GameTime();
    // Runs until the height drops below the highest point so far. Heights of 0, 2, 3, 2.9 end it
    // at 2.9, while a mech that never leaves the ground stays at 0 and ends by the timeout.
    while (height >= highest && Engine::Time::GameTime() - launchedAt < LaunchTimeOut) {
        height = Transform().Position().y - startHeight;
        highest = std::max(highest, height);
        co_await Engine::NextFrame();
    }
    // Cleared before the state changes, so that SetFallingState finds no valid handle and does not
    // stop the routine it is being called from.
    launchRoutine = {};
    if (isDeactivationRequest)
        SetFallingState();
    else
        SetFlyingState();
}

void MechJetpack::SetFlyingState() {
    state = JetpackState::Flying;
    if (!body) return;
    // Saved on each entry to the hover. A return from the fall finds the walking drag already
    // restored, so the flight value is not saved by mistake.
    dragBackup = body->Drag();
    body->SetDrag(FlightDrag);
}

void MechJetpack::RestoreDrag() {
    if (body && dragBackup) body->SetDrag(*dragBackup);
    // Emptying the backup lets each saved drag be restored once; a later call without a new flight
    // leaves the body alone.
    dragBackup.reset();
}

void MechJetpack::SetFallingState() {
    if (launchRoutine.Valid()) StopRoutine(launchRoutine);
    launchRoutine = {};
    // The request is used up here, so that it cannot drop the next launch as well.
    isDeactivationRequest = false;
    state = JetpackState::Landing;
    ActivateJets(false);
    SetFallingEffect(true);
}

void MechJetpack::CheckCanLand() {
    // Launch is left out because the mech starts it within reach of the ground and would land
    // again at once.
    if (state != JetpackState::Flying && state != JetpackState::Landing) return;
    MechController* controller = Controller();
    if (!controller || !controller->TryLand()) return;
    if (Engine::Animator* animator = Animator()) animator->SetBool(AnimLandID, true);
    // Landing straight from the hover gives the body back the drag it walked with.
    RestoreDrag();
    state = JetpackState::None;
    // FixedUpdate spends these flags in any state, so a leftover request would still push the mech
    // after it has landed.
    isFlyingUp = false;
    isFlyingDown = false;
    ActivateJets(false);
    SetFallingEffect(false);
}

void MechJetpack::ActivateJets(bool active) {
    for (const Engine::Ref<JetControl>& jet : jets)
        if (jet) jet->SetIsActivet(active);
}

void MechJetpack::SetFallingEffect(bool active) {
    if (MechController* controller = Controller()) controller->SetActiveFallingEffect(active);
}

}  // namespace App::SpecialVehicles

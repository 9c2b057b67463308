/*
 * Turns stick and button input into flight forces on a rigidbody, with animation, sound, particles
 * and energy cost following along. Control decides each frame whether the flight ends and
 * otherwise stores the input, which FixedUpdate then reads in the physics step; both do nothing
 * outside the span between Run and Stop. A physics step pays the energy first, then tries to
 * hover, and works out steering, vertical force and turning only when there is input or the
 * lift-off still lasts. With wings the push also depends on the flap cycle in progress, which
 * steering and vertical force select and end between them.
 */
#include "player/flight/FlyController.h"

#include "foundation/classification/Tags.h"
#include "foundation/health/EnergyScript.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/PanelType.h"
#include "gui/PanelsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterControl.h"
#include "player/CharacterRotator.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/definition/WingsAnimationHandler.h"
#include "player/flight/WingsController.h"

namespace App::Player {

namespace {
constexpr glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};

// A vector too short to have a direction gives zero, since normalizing it would divide by almost
// nothing and spread NaN into the forces.
glm::vec3 Normalized(const glm::vec3& v) { return glm::length(v) > 1e-6f ? glm::normalize(v) : glm::vec3(0.0f); }
// Dropping the height before rescaling keeps the full length on the ground plane: (0.6, 0.8, 0)
// becomes (1, 0, 0). A vector pointing straight up or down becomes zero, which Turn checks for.
glm::vec3 Flattened(glm::vec3 v) {
    v.y = 0.0f;
    return Normalized(v);
}
}  // namespace

void FlyController::OnCreate() {
    using Safe = CustomKestruneExtensions;
    const Engine::GameObject& go = GameObject();
    _rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(go);
    wingsController = go.GetComponent<WingsController>();
    animatorHandler = Safe::GetComponentSafe<Definition::PlayerAnimatorHandler>(go);
    wingsAnimatorHandler = go.GetComponent<Definition::WingsAnimationHandler>();
    characterControl = Safe::GetComponentSafe<CharacterControl>(go);
    energy = Safe::GetComponentSafe<EnergyScript>(go);
    characterRotator = go.GetComponentInChildren<CharacterRotator>();
    if (Engine::GameObject* camera = ServiceLocator::GetGameObject(Tags::MainCamera)) cameraTransform = &camera->Transform();
    // Remembered once, here, because Run overwrites the drag; Stop puts this value back, so a drag
    // set by other code in between is lost.
    if (_rigidbody) initialDrag = _rigidbody->Drag();
    // Missing wings matter only in the wings style; Runnable then answers false for good, so Run
    // never gets past its first line.
    if (flyStyle == FlyStyle::Wings && !wingsController) {
        refused = true;
        Engine::Debug::LogError("'{0}' flies with wings but has no WingsController: its flight is switched off.",
                                go.Name());
    }
}

// The screens come up with the scene after the player is made: looked up once the scene is complete, so that an
// early failed search is not remembered for the whole scene.
void FlyController::Start() {
    if (animatorHandler) animatorHandler->SetFlyType(flyType);
    panelsManager = ServiceLocator::Get<GUI::PanelsManager>();
}

// Never passes the target: from 0.9 towards 1 by 0.5 gives 1. An amount of 0 leaves the value as
// it is.
float FlyController::MoveFloatTowards(float origin, float target, float amount) {
    return Engine::Mathf::MoveTowards(origin, target, amount);
}

// The axes move by 2 per second, so from the centre to full stick takes half a second. Only the
// animation is smoothed; the forces use the raw input.
void FlyController::UpdateAnimatorAxes(float deltaTime) {
    if (!animatorHandler) return;
    const float step = 2.0f * deltaTime;
    smoothInput.x = MoveFloatTowards(smoothInput.x, horizontalInput, step);
    smoothInput.y = MoveFloatTowards(smoothInput.y, verticalInput, step);
    animatorHandler->SetFlyX(smoothInput.x);
    animatorHandler->SetFlyZ(smoothInput.y);
    // Forwarded to the wings as well: their vertical axis then takes one more step of its own.
    animatorHandler->SetFlyY(MoveFloatTowards(animatorHandler->FlyY(), UpDownInput, step));
    if (wingsAnimatorHandler) wingsAnimatorHandler->SetFlyY(MoveFloatTowards(wingsAnimatorHandler->FlyY(), UpDownInput, step));
}

// The starting level lies well above StopEnergy (0.3 against 0.05), so a flight that ended for
// want of energy cannot start again until enough has come back.
bool FlyController::Runnable() { return !refused && energy && energy->GetCurrentEnergy() > RunnableEnergy; }

void FlyController::Run() {
    if (!Runnable() || !_rigidbody || !animatorHandler) return;
    running = true;
    smoothInput = glm::vec2(0.0f);
    // With a time step of 0 the freshly cleared X and Z axes reach the animator at once instead of
    // easing out of the last flight's pose.
    UpdateAnimatorAxes(0.0f);
    animatorHandler->SetFly(true);
    // Without gravity a hovering character keeps its height with no force, and the flight's own
    // drag brakes it once the pushing ends.
    _rigidbody->SetUseGravity(false);
    _rigidbody->SetDrag(drag);
    for (const Engine::Ref<Engine::ParticleSystem>& particles : particleSystems)
        if (particles) particles->Play();
    // While this timer runs the character climbs by itself and touching the ground does not count
    // as landing.
    liftUpTimer.Run(LiftUpDuration);
    if (panelsManager) panelsManager->ShowPanel(GUI::PanelType::Flying);
    if (flyAudioSource) {
        // The last flight may have stopped at a raised pitch, which Stop leaves alone.
        flyAudioSource->SetPitch(1.0f);
        flyAudioSource->Play();
    }
}

void FlyController::Stop() {
    // Keeps a second call, or one before any flight, from overwriting the gravity and drag that
    // the body has outside flight.
    if (!running) return;
    running = false;
    if (animatorHandler) animatorHandler->SetFly(false);
    if (_rigidbody) {
        _rigidbody->SetUseGravity(true);
        _rigidbody->SetDrag(initialDrag);
    }
    // Cleared so that a physics step of the next flight does not push with the old stick before
    // Control has run again.
    liftInput = horizontalInput = verticalInput = 0.0f;
    liftUpTimer.Stop();
    for (const Engine::Ref<Engine::ParticleSystem>& particles : particleSystems)
        if (particles) particles->Stop();
    // Another screen may have taken over during the flight; only the flying panel is replaced.
    if (panelsManager && panelsManager->CompareActivePanel(GUI::PanelType::Flying))
        panelsManager->ShowPanel(GUI::PanelType::Game);
    if (flyAudioSource) flyAudioSource->Stop();
    if (WingsFlight()) {
        SetForwardGlide(false);
        wingsController->DeactivateAll();
    }
}

// Both the locomotion's flag and its ray: the flag alone lags a step behind a take-off.
bool FlyController::Grounded() const {
    Engine::RaycastHit hit;
    return characterControl && characterControl->Grounded() && characterControl->IsGroundedRaw(hit);
}

void FlyController::Control(bool flyPressedDown, bool upPressed, bool downPressed, float horizontal, float vertical) {
    if (!running) return;
    // The button ends the flight only once the animator's fly state is running, so a press before
    // that does not cut off the take-off.
    const bool flightStateToggled = flyPressedDown && animatorHandler && animatorHandler->FlyState().Running();
    // At take-off the character still stands on the ground and would land in its first frame
    // without the timer test.
    const bool landed = !liftUpTimer.Running() && Grounded();
    if ((energy && energy->GetCurrentEnergy() < StopEnergy) || flightStateToggled || landed) {
        Stop();
        return;
    }
    // Up wins when both buttons are held.
    liftInput = UpDownInput = upPressed ? 1.0f : (downPressed ? -1.0f : 0.0f);
    horizontalInput = horizontal;
    verticalInput = vertical;
    const float deltaTime = Engine::Time::DeltaTime();
    UpdateAnimatorAxes(deltaTime);
    if (!flyAudioSource) return;
    // Sinking alone does not raise the sound. The pitch goes from 1 to 2 in half a second and
    // falls back in about two thirds of one.
    const bool loud = upPressed || glm::abs(horizontal) > SoundStickThreshold ||
                      glm::abs(vertical) > SoundStickThreshold || liftUpTimer.Running();
    const float pitch = loud ? MoveFloatTowards(flyAudioSource->Pitch(), SoundPitchHigh, SoundPitchRise * deltaTime)
                             : MoveFloatTowards(flyAudioSource->Pitch(), SoundPitchLow, SoundPitchFall * deltaTime);
    flyAudioSource->SetPitch(pitch);
}

// Wings glide forward for free; mechanic flight and flapping cost energy. Wings without a controller never
// get this far: they are refused when built.
void FlyController::SpendEnergy(float deltaTime) {
    if (!energy) return;
    if (flyStyle == FlyStyle::Mechanic) {
        energy->ConsumeFlyEnergy(deltaTime);
        return;
    }
    if (!wingsController) return;
    WingsAnimationSettings& front = wingsController->frontWingsAnimationSettings;
    // Running must be asked first, because Glide changes the cycle: on an ended one, whose
    // startTime is 0, it could begin a glide. Hovering and side flaps cost energy like forward
    // flapping.
    if (!(front.Running() && front.Glide())) energy->ConsumeFlyEnergy(deltaTime);
}

void FlyController::FixedUpdate() {
    if (!running || !_rigidbody) return;
    SpendEnergy(Engine::Time::FixedDeltaTime());
    // The lift-off ends when its time is up or as soon as the up or down button is used, which
    // then decides the lift in the same step.
    if (liftUpTimer.Done())
        liftUpTimer.Stop();
    else if (liftInput != 0.0f && liftUpTimer.Running())
        liftUpTimer.Stop();
    // A hovering character is not turned either, so the camera can circle it.
    if (Hover()) return;

    const glm::vec3 cameraForward = cameraTransform ? cameraTransform->Forward() : Transform().Forward();
    const glm::vec3 cameraRight = cameraTransform ? cameraTransform->Right() : Transform().Right();
    const glm::vec3 flatForward = Flattened(cameraForward);
    const float lift = liftUpTimer.Running() ? 1.0f : liftInput;
    glm::vec3 direction(0.0f);
    if (flyStyle == FlyStyle::Mechanic) {
        // Forward follows the camera's pitch and backward stays level: looking 30 degrees up, full
        // forward stick gives a direction with height 0.5, full backward stick one with height 0.
        direction = (verticalInput < 0.0f ? flatForward : Normalized(cameraForward)) * verticalInput +
                    Flattened(cameraRight) * horizontalInput;
    } else if (wingsController) {
        direction = WingsSteering(lift != 0.0f, Normalized(cameraForward), flatForward, Flattened(cameraRight));
    }
    float vertical = 0.0f;
    // When VerticalForce declines, the horizontal push is dropped with it, as between the flaps of
    // a climb.
    if (VerticalForce(lift, vertical)) _rigidbody->AddForce(WorldUp * vertical + direction * horizontalForce);
    Turn(flatForward);
}

// Still in the air with no input: wings bob up and down with the idle cycle's flaps, anything else hangs.
bool FlyController::Hover() {
    if (liftInput != 0.0f || horizontalInput != 0.0f || verticalInput != 0.0f || liftUpTimer.Running()) return false;
    if (!WingsFlight()) return true;
    WingsAnimationSettings& idle = wingsController->idleWingsAnimationSettings;
    SelectCycle(idle, true);
    // With the default window, the second half of each flap, the upward and downward pushes last
    // equally long and cancel out.
    _rigidbody->AddForce(WorldUp * (idle.CanAddForce() ? idle.moveForce : -idle.moveForce));
    return true;
}

void FlyController::SetForwardGlide(bool value) {
    if (wingsAnimatorHandler) wingsAnimatorHandler->SetFwdGlide(value);
}

// With endOthers false nothing is begun, only the forward glide is cleared; steering during a
// climb or descent uses this to leave the cycles to VerticalForce. Callers must have checked
// wingsController.
void FlyController::SelectCycle(WingsAnimationSettings& cycle, bool endOthers) {
    // Beginning a running cycle again in each step would reset its clock, and its force window
    // would never come.
    if (cycle.Running()) return;
    SetForwardGlide(false);
    if (!endOthers) return;
    wingsController->DeactivateOther(cycle);
    cycle.Begin();
}

// Once the stick leaves forward the cycle is reset, so the next forward flight has to flap again
// before it may glide.
void FlyController::EndFrontCycle() {
    WingsAnimationSettings& front = wingsController->frontWingsAnimationSettings;
    if (front.Running()) SetForwardGlide(false);
    front.End();
}

// The stick picks the flap cycle of its direction; the push comes only inside that cycle's force window,
// except for the forward glide, which pushes gently all the time.
glm::vec3 FlyController::WingsSteering(bool lifting, const glm::vec3& forward, const glm::vec3& flatForward,
                                       const glm::vec3& flatRight) {
    WingsController& wings = *wingsController;
    const float v = verticalInput;
    const float h = horizontalInput;
    auto flap = [&](WingsAnimationSettings& cycle, const glm::vec3& push) {
        SelectCycle(cycle, !lifting);
        return cycle.CanAddForce() ? push : glm::vec3(0.0f);
    };
    if (v < 0.0f) {
        if (h < 0.0f) {
            EndFrontCycle();
            return flap(wings.leftWingsAnimationSettings, flatForward * v + flatRight * h);
        }
        if (h > 0.0f) return flap(wings.rightWingsAnimationSettings, flatForward * v + flatRight * h);
        return flap(wings.backWingsAnimationSettings, flatForward * v);
    }
    if (v > 0.0f) {
        // Next to forward, sideways takes over the flaps only beyond 0.8: a stick at 0.5 keeps the
        // front cycle and just adds its sideways push.
        if (h < -SideCycleStick) return flap(wings.leftWingsAnimationSettings, forward * v + flatRight * h);
        if (h > SideCycleStick) return flap(wings.rightWingsAnimationSettings, forward * v + flatRight * h);
        WingsAnimationSettings& front = wings.frontWingsAnimationSettings;
        SelectCycle(front, !lifting);
        if (front.Running() && front.Glide()) {
            if (lifting) return glm::vec3(0.0f);
            SetForwardGlide(true);
            // Only the forward part is reduced: full stick with a horizontalForce of 200 pushes
            // forward with 80, while the sideways part keeps its full strength.
            return forward * ForwardGlideShare * v + flatRight * h;
        }
        SetForwardGlide(false);
        return front.CanAddForce() ? forward * v + flatRight * h : glm::vec3(0.0f);
    }
    EndFrontCycle();
    if (h < 0.0f) return flap(wings.leftWingsAnimationSettings, flatRight * h);
    if (h > 0.0f) return flap(wings.rightWingsAnimationSettings, flatRight * h);
    // Reached with a centred stick while climbing, sinking or lifting off; Hover has already taken
    // the case without input.
    return glm::vec3(0.0f);
}

bool FlyController::VerticalForce(float lift, float& force) {
    if (flyStyle == FlyStyle::Mechanic) {
        // The sign comes from lift, so with the defaults climbing gives 100 and sinking -200.
        force = lift > 0.0f ? lift * upForce : lift * downForce;
        return true;
    }
    // The lift-off pushes steadily, without waiting for a flap's force window.
    if (liftUpTimer.Running()) {
        force = upForce;
        return true;
    }
    if (!wingsController) return false;
    WingsController& wings = *wingsController;
    WingsAnimationSettings& up = wings.upWingsAnimationSettings;
    if (lift > 0.0f) {
        EndFrontCycle();
        SelectCycle(up, true);
        if (!up.CanAddForce()) return false;
        force = up.moveForce;
        return true;
    }
    if (lift < 0.0f) {
        SetForwardGlide(false);
        // Sinking uses no flaps: all cycles end and the downward push is constant.
        wings.DeactivateAll();
        force = -downForce;
        return true;
    }
    if (up.Running()) {
        SetForwardGlide(false);
        wings.DeactivateOther(up);
    }
    // Zero force still returns true, so that level flight gets its horizontal push.
    force = 0.0f;
    return true;
}

void FlyController::Turn(const glm::vec3& flatForward) {
    // A camera looking straight up or down gives no heading to turn to.
    if ((characterRotator && characterRotator->FixingRotation()) || glm::length(flatForward) < 1e-6f) return;
    const glm::quat target = Engine::Mathf::LookRotation(flatForward);
    _rigidbody->MoveRotation(Engine::Mathf::RotateTowards(Transform().Rotation(), target, movingTurnSpeed));
}

}  // namespace App::Player

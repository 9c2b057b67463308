/*
 * Turns a fast fall into a steerable glide on the character's rigidbody. Run only raises the
 * animator's glide flag, and that flag is what Running reports, so the animator handler holds the
 * state of the glide. Control belongs to the physics step: it first decides whether the glide
 * ends, then feeds the stick to the animation blend and to Push, which rewrites the velocity and
 * adds the force.
 */
#include "player/GlideController.h"

#include <algorithm>

#include "foundation/animation/AnimatorState.h"
#include "foundation/animation/AutoBlend.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterControl.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/definition/WingsAnimationHandler.h"

namespace App::Player {

void GlideController::OnCreate() {
    using Safe = CustomKestruneExtensions;
    const Engine::GameObject& go = GameObject();
    _rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(go);
    animatorHandler = Safe::GetComponentSafe<Definition::PlayerAnimatorHandler>(go);
    wingsAnimatorHandler = go.GetComponent<Definition::WingsAnimationHandler>();
    characterControl = Safe::GetComponentSafe<CharacterControl>(go);
}

bool GlideController::GroundBelow() const {
    Engine::RaycastHit hit;
    return characterControl && characterControl->IsGroundedRaw(hit);
}

bool GlideController::Runnable() const {
    // The ground probe comes last, so it is made only for a body that already falls fast enough:
    // -12 passes the threshold of -10, -8 does not.
    return _rigidbody && _rigidbody->Velocity().y < StartGlideSpeed && !GroundBelow();
}

void GlideController::Run() {
    if (!animatorHandler || Running() || !Runnable()) return;
    animatorHandler->SetGlide(true);
    animatorHandler->GlideY().ForceValue(1.0f);
}

bool GlideController::Running() const { return animatorHandler && animatorHandler->Glide(); }

void GlideController::Stop() {
    if (animatorHandler) animatorHandler->SetGlide(false);
    stopTimer.Stop();
}

bool GlideController::Crashable() const {
    return animatorHandler &&
           (animatorHandler->GlideState().Running() || animatorHandler->RollFromGlideState().Running());
}

bool GlideController::StoppedFalling() {
    // One step at -1 or faster downwards clears the timer, so the 0.4 timeout has to pass without
    // a break before the glide ends.
    if (_rigidbody->Velocity().y <= FallingSpeed) {
        stopTimer.Stop();
        return false;
    }
    // The first slow step only starts the timer; the steps after it poll for the end.
    if (!stopTimer.Running()) {
        stopTimer.Run(NotFallingTimeout);
        return false;
    }
    return stopTimer.Done();
}

void GlideController::Control(const glm::vec3& move) {
    if (!Running() || !_rigidbody) return;
    if (GroundBelow() || StoppedFalling()) {
        Stop();
        return;
    }
    const Engine::Transform& body = Transform();
    // In the body's own axes z is forward, so a negative value means the stick is pulled back. The
    // blend and the wings get only the forward part, while Push needs the sign to tell braking
    // from idling.
    const float stickForward = body.InverseTransformDirection(move).z;
    const float push = std::max(stickForward, 0.0f);
    AutoBlend& glideY = animatorHandler->GlideY();
    glideY.BlendTo(push);
    Push(stickForward);
    glideY.Step(Engine::Time::FixedDeltaTime());
    if (wingsAnimatorHandler) wingsAnimatorHandler->SetGlideY(push);
}

// Brakes the sideways and (unless the stick is full forward) the forward speed, then pushes along the
// character's forward and up: the slower it flies forward, the more the push goes forward; the faster it
// falls, the more it lifts.
void GlideController::Push(float stickForward) {
    const Engine::Transform& body = Transform();
    const float push = std::max(stickForward, 0.0f);
    const glm::vec3 local = body.InverseTransformDirection(_rigidbody->Velocity());
    // Level flight gives a share of 1, a fall of 20 gives 2, and 40 or faster gives the full 3.
    const float upShare =
        glm::mix(MaxUpForceCoeff, 1.0f, std::clamp((local.y + TresholdDownSpeed) / TresholdDownSpeed, 0.0f, 1.0f));
    // Applied on each physics step, so the loss compounds: pulling back keeps 0.8 of the forward
    // speed, a centred stick 0.94, half forward 0.97 and full forward all of it.
    const float forwardSpeed = local.z * (stickForward < 0.0f ? BrakeSpeedKept : IdleSpeedKept + (1.0f - IdleSpeedKept) * push);
    // The share is 3 at standstill or when drifting backwards, 2 at a forward speed of 10, and 1
    // from 20 upwards.
    const float forwardShare = glm::mix(
        1.0f, MaxForwardForceCoeff,
        std::clamp((TresholdForwardSpeed - std::max(forwardSpeed, 0.0f)) / TresholdForwardSpeed, 0.0f, 1.0f));
    _rigidbody->SetVelocity(body.TransformDirection({local.x * SideSpeedKept, local.y, forwardSpeed}));
    // With both shares at 2 this gives 1.4 forward and 0.6 up.
    const glm::vec3 direction = glm::mix(body.Forward() * forwardShare, body.Up() * upShare, UpShareOfPush);
    _rigidbody->AddForce(direction * MaxGlideMoveForce * push);
}

}  // namespace App::Player

/*
 * Move is the entry point of each locomotion step: it settles sprinting, turns the wanted
 * direction into local turn and forward amounts, checks the ground, handles a jump or the airborne
 * forces, and feeds the animator. The animator's root motion comes back through OnAnimatorMove,
 * which sets the body's velocity and turns the character with the amounts Move left behind. The
 * grounded flag links the two halves: while it is false, root motion no longer drives the
 * velocity.
 */
#include "player/CharacterControl.h"

#include <cmath>
#include <utility>

#include "foundation/health/EnergyScript.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::Player {

namespace {
constexpr float DampTime = 0.1f;
constexpr float GroundRayLift = 0.3f;
constexpr float GroundRayLength = 0.5f;
const int forwardHash = Engine::Animator::StringToHash("Forward");
const int turnHash = Engine::Animator::StringToHash("Turn");
const int crouchHash = Engine::Animator::StringToHash("Crouch");
const int onGroundHash = Engine::Animator::StringToHash("OnGround");
const int jumpHash = Engine::Animator::StringToHash("Jump");
const int jumpLegHash = Engine::Animator::StringToHash("JumpLeg");
const int kickHash = Engine::Animator::StringToHash("Kick");
}  // namespace

void CharacterControl::OnCreate() {
    m_AudioSource = GetComponent<Engine::AudioSource>();
    animatorHandler = CustomKestruneExtensions::GetComponentSafe<Definition::PlayerAnimatorHandler>(*this);
    energy = GetComponent<EnergyScript>();
    m_Animator = GetComponent<Engine::Animator>();
    m_Rigidbody = GetComponent<Engine::Rigidbody>();
    capsule = GetComponent<Engine::CapsuleCollider>();
    m_StepCycle = 0.0f;
    m_NextStep = 0.0f;
    if (m_Rigidbody) m_Rigidbody->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
}

bool CharacterControl::RunningFast() const { return ForwardSpeed() > RunningFastThreshold; }

float CharacterControl::ForwardSpeed() const { return m_Animator ? m_Animator->GetFloat(forwardHash) : 0.0f; }

void CharacterControl::Move(glm::vec3 move, bool runFast, bool crouch, bool jump, const glm::vec3& cameraForward,
                            float deltaTime) {
    if (deltaTime == -1.0f) deltaTime = Engine::Time::DeltaTime();
    if (!m_Rigidbody || !m_Animator || !animatorHandler) return;

    if (runFast && animatorHandler->WalkTreeBlend().TargetValue() == 0.0f && animatorHandler->GroundedState().Running()) {
        // Sprinting follows the camera: the character faces its direction and the caller's move is
        // replaced by straight ahead.
        Transform().LookAt(Transform().Position() + cameraForward);
        move = Transform().Forward();
        // A character without an energy pool sprints without limit.
        if (preventFastRun)
            runFast = false;
        else if (energy)
            energy->ConsumeFastRunEnergy(deltaTime);
        // Two thresholds keep sprinting from flickering at an empty pool. Energy at 0.04 blocks
        // it, 0.10 on the way back up still does, and 0.16 allows it again. The step that crosses
        // the lower limit still sprints; the block acts from the next one.
        if (energy && energy->GetCurrentEnergy() < StopFastRunBelow) preventFastRun = true;
    }
    // Stands outside the sprint branch so that the block also lifts while nobody asks to sprint.
    if (preventFastRun && energy && energy->GetCurrentEnergy() > AllowFastRunAbove) preventFastRun = false;

    // Only longer moves are shortened, so a slow walk keeps its smaller length.
    if (glm::length(move) > 1.0f) move = glm::normalize(move);
    move = Transform().InverseTransformDirection(move);

    if (m_Rigidbody->IsKinematic())
        m_Animator->SetApplyRootMotion(false);
    else
        CheckGround();

    move = Engine::Mathf::ProjectOnPlane(move, m_GroundNormal);
    // Radians from straight ahead, positive to the right. On flat ground a local move of (0.6, 0,
    // 0.6) gives a turn of about 0.785 and a forward amount of 0.6.
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;

    if (m_IsGrounded)
        HandleGroundedMovement(crouch, jump, runFast);
    else
        HandleAirborneMovement();
    UpdateAnimator(move, runFast, deltaTime);
}

bool CharacterControl::IsGroundedRaw(Engine::RaycastHit& hit) const {
    // Starting above the feet keeps the ray's origin out of the floor. For an upright character it
    // reaches 0.5 - 0.3 = 0.2 below them, so small dips still count as ground.
    const glm::vec3 origin = Transform().Position() + Transform().Up() * GroundRayLift;
    return Engine::Physics::Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), hit, GroundRayLength, groundRaycastMask,
                                    Engine::QueryTriggerInteraction::Ignore);
}

void CharacterControl::CheckGround() {
    // Skips the ray cast: such a character counts as standing on level ground at each check.
    if (optimizedForAI) {
        m_IsGrounded = true;
        m_GroundNormal = glm::vec3(0.0f, 1.0f, 0.0f);
        m_Animator->SetApplyRootMotion(true);
        return;
    }
    Engine::RaycastHit hit;
    m_IsGrounded = IsGroundedRaw(hit);
    m_GroundNormal = m_IsGrounded ? hit.normal : glm::vec3(0.0f, 1.0f, 0.0f);
    m_Animator->SetApplyRootMotion(m_IsGrounded);
}

void CharacterControl::HandleGroundedMovement(bool crouch, bool jump, bool runFast) {
    if (!jump || crouch || !animatorHandler->GroundedState().Running()) return;
    float upwardSpeed = m_JumpPower;
    if (runFast) {
        animatorHandler->TriggerFrontFlip();
        // With the default jump power this is 12 * 1.55 = 18.6.
        upwardSpeed *= FrontFlipJumpFactor;
    }
    glm::vec3 velocity = m_Rigidbody->Velocity();
    m_Rigidbody->SetVelocity({velocity.x, upwardSpeed, velocity.z});
    // Cleared at once so that OnAnimatorMove does not replace the take-off velocity with root
    // motion.
    m_IsGrounded = false;
    m_Animator->SetApplyRootMotion(false);
}

void CharacterControl::HandleAirborneMovement() {
    // Adds only what goes beyond normal gravity: a multiplier of 2 adds one more gravity vector,
    // and 1 adds none.
    glm::vec3 force = Engine::Physics::Gravity() * (m_GravityMultiplier - 1.0f);
    // Air steering pushes only while the forward speed is below 1, so it cannot keep accelerating
    // the character.
    if (Transform().InverseTransformDirection(m_Rigidbody->Velocity()).z < 1.0f)
        force += Transform().Forward() * maxAirborneMoveForce * m_ForwardAmount;
    m_Rigidbody->AddForce(force);
}

void CharacterControl::UpdateAnimator(const glm::vec3& move, bool runFast, float deltaTime) {
    // Ordinary movement writes at most 1 here, so RunningFast's threshold of 1.5 is passed only on
    // the way to the sprint value. Damping makes that happen a little after the sprint begins.
    m_Animator->SetFloat(forwardHash, runFast ? FastRunForward : m_ForwardAmount, DampTime, deltaTime);
    m_Animator->SetFloat(turnHash, runFast ? 0.0f : m_TurnAmount, DampTime, deltaTime);
    m_Animator->SetBool(crouchHash, m_Crouching);
    // A character attached to a parent is animated as standing even when the ground ray misses.
    m_Animator->SetBool(onGroundHash, m_IsGrounded || Transform().Parent() != nullptr);
    if (!m_IsGrounded) m_Animator->SetFloat(jumpHash, m_Rigidbody->Velocity().y);

    // Each grounded step with the kick flag set restarts the countdown, so footsteps stay muted
    // until 0.7 s after the flag clears.
    if (m_Animator->GetBool(kickHash) && m_IsGrounded) {
        duration = KickMuteDuration;
        m_GateOpen = true;
    }
    if (m_GateOpen) {
        duration -= deltaTime;
        if (duration <= 0.0f) {
            duration = KickMuteDuration;
            m_GateOpen = false;
        }
    }

    if (!optimizedForAI) {
        // Only the fraction of the loop matters: 3.4 plus the offset 0.2 gives 0.6, the second
        // half, so the leg value is negative.
        float cycle = std::fmod(
            m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime + m_RunCycleLegOffset, 1.0f);
        if (m_IsGrounded) m_Animator->SetFloat(jumpLegHash, (cycle < 0.5f ? 1.0f : -1.0f) * m_ForwardAmount);
        if (!m_Crouching) ProgressStepCycle(glm::length(move), deltaTime);
    }

    // Leaves the speed at zero during paralysis. The first step after the timer ends, or after
    // ResetStates stops it, restores it here.
    if (!paralyzeTimer.InProgress())
        m_Animator->SetSpeed(m_IsGrounded && glm::length(move) > 0.0f ? m_AnimSpeedMultiplier : 1.0f);
}

void CharacterControl::ProgressStepCycle(float speed, float deltaTime) {
    // Distance grows only while the body really moves, so walking on the spot is silent. The first
    // movement sounds at once, later steps after more than m_StepInterval.
    if (glm::length(m_Rigidbody->Velocity()) > 0.0f) m_StepCycle += speed * deltaTime;
    if (m_StepCycle <= m_NextStep) return;
    m_NextStep = m_StepCycle + m_StepInterval;
    if (footsSoundActive) PlayFootStepAudio();
}

bool CharacterControl::FootstepsMuted() const {
    return !m_IsGrounded || animatorHandler->FightMachine().Running() || m_GateOpen ||
           m_Animator->GetCurrentAnimatorStateInfo(0).IsTag("AdvancedFight");
}

void CharacterControl::PlayFootStepAudio() {
    if (FootstepsMuted() || !m_AudioSource || m_FootstepSounds.size() < 2) return;
    // Never the first entry, which holds the clip played last: no clip plays twice in a row.
    int n = Engine::Random::Range(1, static_cast<int>(m_FootstepSounds.size()));
    m_AudioSource->PlayOneShot(m_FootstepSounds[static_cast<std::size_t>(n)]);
    std::swap(m_FootstepSounds[static_cast<std::size_t>(n)], m_FootstepSounds[0]);
}

void CharacterControl::OnAnimatorMove() {
    if (!m_Animator || !m_Rigidbody) return;
    const float frameTime = Engine::Time::DeltaTime();
    if (m_IsGrounded && frameTime > 0.0f) {
        // Displacement over frame time gives a velocity: 0.05 in 0.02 s is 2.5. The check above
        // keeps a zero frame time out of the division.
        glm::vec3 velocity = m_Animator->DeltaPosition() * m_MoveSpeedMultiplier / frameTime + extraVelocity;
        // Root motion must not cancel falling, so the vertical speed stays with the physics.
        velocity.y = m_Rigidbody->Velocity().y;
        m_Rigidbody->SetVelocity(velocity);
    }
    const bool turnAllowed = (!optimizedForAI && animatorHandler && animatorHandler->WalkTreeBlend().TargetValue() == 0.0f) ||
                             applyRotationForAI;
    if (!blockRotation && frameTime > 0.0f && turnAllowed) {
        // The rate rises from 180 to 360 degrees per second with forward movement, 270 at 0.5, and
        // is then scaled by the turn amount. Moving backwards counts as standing.
        float turnSpeed = Engine::Mathf::Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, Engine::Mathf::Clamp01(m_ForwardAmount));
        Transform().Rotate(glm::vec3(0.0f, turnSpeed * m_TurnAmount * frameTime, 0.0f));
    }
}

void CharacterControl::ResetStates() { paralyzeTimer.Stop(); }

void CharacterControl::Paralyze(float seconds) {
    // A repeated call only runs the timer again, as the animator is already stopped.
    if (!paralyzeTimer.InProgress() && m_Animator) m_Animator->SetSpeed(0.0f);
    paralyzeTimer.Run(seconds);
}

}  // namespace App::Player

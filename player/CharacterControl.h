#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/health/IParalyzable.h"
#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/IResetable.h"
#include "platform/animation/IRootMotionHandler.h"
#include "platform/core/Component.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class CapsuleCollider;
class Rigidbody;
struct RaycastHit;
}  // namespace Engine

namespace App {
class EnergyScript;
}

namespace App::Player {

namespace Definition {
class PlayerAnimatorHandler;
}

// Locomotion of every humanoid: the caller gives a desired move, the animation moves the root, and the
// root motion becomes the rigid body's velocity (vertical speed kept). Also the ground check, jumps and
// front flips, airborne pushes, the energy limit on sprinting, footsteps and paralysis.
class CharacterControl : public Engine::Behaviour,
                         public Engine::IRootMotionHandler,
                         public IResetable,
                         public IParalyzable {
public:
    static constexpr float FastRunForward = 2.0f;
    static constexpr float RunningFastThreshold = 1.5f;
    static constexpr float FrontFlipJumpFactor = 1.55f;

    // Scene values and tuning.
    bool optimizedForAI = true;
    int groundRaycastMask = ~0;
    float maxAirborneMoveForce = 300.0f;
    float m_MovingTurnSpeed = 360.0f;
    float m_StationaryTurnSpeed = 180.0f;
    float m_JumpPower = 12.0f;
    float m_GravityMultiplier = 2.0f;
    float m_RunCycleLegOffset = 0.2f;
    float m_MoveSpeedMultiplier = 1.0f;
    float m_AnimSpeedMultiplier = 1.0f;
    float m_StepInterval = 1.0f;
    bool footsSoundActive = false;
    std::vector<std::shared_ptr<Engine::AudioClip>> m_FootstepSounds;

    bool ApplyRotationForAI() const { return applyRotationForAI; }
    void SetApplyRotationForAI(bool value) { applyRotationForAI = value; }
    bool BlockRotation() const { return blockRotation; }
    void SetBlockRotation(bool value) { blockRotation = value; }
    // A push added to the root-motion velocity while grounded (the stagger of a hit).
    glm::vec3 ExtraVelocity() const { return extraVelocity; }
    void SetExtraVelocity(const glm::vec3& value) { extraVelocity = value; }

    void OnCreate() override;

    // One locomotion step: move is the wanted world direction (length up to 1); cameraForward is used only
    // for sprinting; deltaTime -1 means the frame time.
    void Move(glm::vec3 move, bool runFast, bool crouch, bool jump, const glm::vec3& cameraForward, float deltaTime);

    bool Grounded() const { return m_IsGrounded; }
    bool RunningFast() const;
    float ForwardSpeed() const;
    // The raw ground ray: 0.5 m straight down from 0.3 m above the feet, triggers ignored.
    bool IsGroundedRaw(Engine::RaycastHit& hit) const;

    void ResetStates() override;
    void Paralyze(float duration) override;
    void OnAnimatorMove() override;

    bool PreventFastRun() const { return preventFastRun; }

private:
    void CheckGround();
    void HandleGroundedMovement(bool crouch, bool jump, bool runFast);
    void HandleAirborneMovement();
    void UpdateAnimator(const glm::vec3& move, bool runFast, float deltaTime);
    void ProgressStepCycle(float speed, float deltaTime);
    void PlayFootStepAudio();
    bool FootstepsMuted() const;

    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::AudioSource> m_AudioSource;
    Engine::Ref<Engine::CapsuleCollider> capsule;
    Engine::Ref<Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<EnergyScript> energy;

    bool applyRotationForAI = false;
    bool blockRotation = false;
    glm::vec3 extraVelocity{0.0f};
    bool m_IsGrounded = false;
    float m_TurnAmount = 0.0f;
    float m_ForwardAmount = 0.0f;
    glm::vec3 m_GroundNormal{0.0f, 1.0f, 0.0f};
    bool m_Crouching = false;
    float m_StepCycle = 0.0f;
    float m_NextStep = 0.0f;
    bool preventFastRun = false;
    DurationTimer paralyzeTimer;
    bool m_GateOpen = false;
    float duration = KickMuteDuration;

    static constexpr float KickMuteDuration = 0.7f;
    static constexpr float StopFastRunBelow = 0.05f;
    static constexpr float AllowFastRunAbove = 0.15f;
};

}  // namespace App::Player

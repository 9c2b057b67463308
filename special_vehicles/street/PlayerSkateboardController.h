#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace App::Player::Definition {
class PlayerAnimatorHandler;
}

namespace App::SpecialVehicles {

class RampTracker;
class SkateboardAnimatorHandler;
class StreetVehicleCrasher;
struct VertJumpData;

// How fast the board turns toward the attitude the surface asks for, degrees per second.
struct SkateboardRotationFix {
    // m/s at which the speed factor reaches its coefficient.
    float maxSpeed = 20.0f;
    float minFixSpeed = 20.0f;
    float maxFixSpeed = 50.0f;
    float speedCoeff = 2.0f;
    float rampMinFixSpeed = 20.0f;
    float rampMaxFixSpeed = 50.0f;
    float rampSpeedCoeff = 4.0f;

    // Faster the larger the angle still to turn (full at 45 degrees) and the faster the board.
    float GetFixSpeed(float angleDifference, float velocityMagnitude, bool useRampSpeeds, bool useRampSpeedCoeff) const;
    float GetMaxSpeed() const { return maxFixSpeed * rampSpeedCoeff; }
};

// The player's skateboard: one wheel under a body whose rotation the mode switch freezes while the player
// rides, so this controller alone decides the board's attitude. Each frame it reads the buttons (riding
// direction, motor, jumps, pushes, steering, animation); each physics step it decides whether the board is on
// the ground or in the air, lines it up with the surface or a vert ramp, damps sideways sliding and keeps it
// on the surface.
class PlayerSkateboardController : public Engine::Behaviour {
public:
    // Root bone of the board model, moved by the board's animation.
    Engine::Ref<Engine::Transform> rootBone;
    Engine::Ref<Engine::WheelCollider> wheel;
    float motorPower = 60.0f;
    float brakeTorque = 100.0f;
    // m/s: no motor above this speed along the board; also the speed of the full jump force.
    float maxSpeed = 15.0f;
    // Degrees per second of steering.
    float minRotationSpeed = 30.0f;
    float maxRotationSpeed = 150.0f;
    float jumpRotationSpeed = 100.0f;
    // m/s at which steering is slowest.
    float worstSteerSpeed = 10.0f;
    // Accelerations in m/s², each for one physics step.
    float minJumpForce = 100.0f;
    float maxJumpForce = 150.0f;
    float vertJumpForce = 20.0f;
    // m/s: how fast a vert air is held in front of the coping.
    float fixVertAirSpeed = 10.0f;
    float preventCrashDuration = 0.1f;
    // s without valid contact before the board counts as airborne.
    float durationBeforeFall = 0.5f;
    float downForce = 500.0f;
    float changeDirectionDelay = 0.1f;
    float sideVelocityCoeff = 0.95f;
    float maxSideVelocityDamp = 0.5f;
    SkateboardRotationFix rotationFix;
    // m/s and radians per second: a fast flight tips the board's nose down toward the landing.
    float minBigAirSpeed = 2.0f;
    float maxBigAirSpeed = 15.0f;
    float bigAirRotationFixSpeed = 0.6f;

    bool InAir() const { return inAir; }
    bool IsVertJumping() const { return isVertJumping; }
    // +1 riding forward, -1 backward.
    int Direction() const { return direction; }
    glm::vec3 VertNormal() const { return vertNormal; }
    glm::vec3 GroundNormal() const { return groundNormal; }

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // Frame steps.
    void UpdateRidingDirection(float planarSpeed, float along);
    void UpdateWheel(float vertical, float along);
    bool TryJump(float speed);
    void UpdatePush(float vertical, float along);
    void Steer(float speed, bool jumped);
    void UpdateAnimation(float vertical, float along);
    // Both jumps lay the velocity along the ramp face; the vert push is skipped on corner pieces.
    void StartVertJump(const VertJumpData& jump);
    // Physics steps.
    bool LaunchTest() const;
    void AlignRotation(bool onGround);
    void DampSideways();
    void PullOntoSurface(bool contact);
    bool RiderOnGround() const;
    bool AboveTrackedRamp() const;
    Engine::Transform& GroundFrame();
    Player::Definition::PlayerAnimatorHandler* Rider();

    bool inAir = false;
    bool isVertJumping = false;
    int direction = 1;
    glm::vec3 vertNormal{0.0f};
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<SkateboardAnimatorHandler> skateboardAnimatorHandler;
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> playerAnimatorHandler;
    Engine::Ref<RampTracker> rampTracker;
    Engine::Ref<StreetVehicleCrasher> crasher;
    glm::vec3 initialRootPosition{0.0f};
    glm::quat initialRootRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float horizontalInput = 0.0f;
    DurationTimer pushTimer;
    DurationTimer fallTimer;
    DurationTimer changeDirectionTimer;
    glm::vec3 groundNormal{0.0f, 1.0f, 0.0f};
    Engine::Ref<Engine::Transform> groundHelper;
    // A jump's push, given in the next physics step (its velocity change is the value times the step).
    glm::vec3 pendingAcceleration{0.0f};
};

}  // namespace App::SpecialVehicles

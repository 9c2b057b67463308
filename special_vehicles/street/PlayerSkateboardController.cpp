/*
 * Update turns input into riding direction, wheel torque, jumps, pushes, steering and animation;
 * FixedUpdate decides whether the board is on the ground, then aligns it and applies forces. The
 * two share inAir, groundNormal and isVertJumping, and jumps ordered in Update wait in
 * pendingAcceleration for the next physics step. A separate helper object holds the target
 * orientation on the surface, and speeds are measured in its axes. The rider's animation states
 * take part in the logic: they permit jumps, mask wheel contact and mark the step on which the
 * board leaves the ground.
 */
#include "special_vehicles/street/PlayerSkateboardController.h"

#include <cmath>

#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/input/InputUtils.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/street/RampTracker.h"
#include "special_vehicles/street/SkateboardAnimatorHandler.h"
#include "special_vehicles/street/StreetVehicleCrasher.h"
#include "vehicles/VehicleInputsHelper.h"

namespace App::SpecialVehicles {

namespace {
using Engine::Mathf;
constexpr glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};
// Per second of frame time: the steering input ramps over 0.2 s.
constexpr float SteerRamp = 5.0f;
// Flatter or overhanging surfaces are not ground, unless tagged as part of a loop.
constexpr float MinGroundNormalY = 0.02f;
constexpr float JumpCrossFade = 0.15f;
constexpr float FallCrossFade = 0.3f;
// Share of the way from world up to the board's up along which an ordinary jump pushes.
constexpr float JumpUpBlend = 0.6f;
// m/s of planar speed below which the riding direction is left alone.
constexpr float DirectionChangeSpeed = 0.1f;
// m/s along the board below which the rider does not push.
constexpr float PushSpeed = 1.0f;
// A vert launch: the board moves upward within this many degrees of straight up, faster than 1 m/s.
constexpr float LaunchMaxAngle = 80.0f;
constexpr float LaunchMinRise = 1.0f;
// While the rider lands or falls without contact, the board is pulled this many times harder.
constexpr float LandingPull = 10.0f;

// Zero counts as positive, unlike glm::sign, so a board with no forward motion still gets a
// direction in DampSideways.
float Sign(float value) { return value < 0.0f ? -1.0f : 1.0f; }
}  // namespace

// Multiplies a base speed, running from low at 0 degrees of error to high at 45, by a factor
// running from 1 at rest to coeff at maxSpeed. At 22.5 degrees and half of maxSpeed both are at
// their midpoints.
float SkateboardRotationFix::GetFixSpeed(float angleDifference, float velocityMagnitude, bool useRampSpeeds,
                                         bool useRampSpeedCoeff) const {
    const float low = useRampSpeeds ? rampMinFixSpeed : minFixSpeed;
    const float high = useRampSpeeds ? rampMaxFixSpeed : maxFixSpeed;
    const float coeff = useRampSpeedCoeff ? rampSpeedCoeff : speedCoeff;
    return Mathf::Lerp(low, high, angleDifference / 45.0f) * Mathf::Lerp(1.0f, coeff, velocityMagnitude / maxSpeed);
}

void PlayerSkateboardController::OnCreate() {
    using Safe = CustomKestruneExtensions;
    const Engine::GameObject& go = GameObject();
    rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(go);
    skateboardAnimatorHandler = Safe::GetComponentSafe<SkateboardAnimatorHandler>(go);
    rampTracker = Safe::GetComponentSafe<RampTracker>(go);
    crasher = Safe::GetComponentSafe<StreetVehicleCrasher>(go);
    // The rest pose is kept so that OnDisable can undo what the animation did to the bone.
    if (const Engine::Transform* bone = rootBone.Get()) {
        initialRootPosition = bone->LocalPosition();
        initialRootRotation = bone->LocalRotation();
    }
    direction = 1;
}

void PlayerSkateboardController::Start() { GroundFrame(); }

void PlayerSkateboardController::OnDestroy() {
    // The helper is an object of its own, not attached to the board, so it would outlive the board
    // otherwise.
    if (Engine::Transform* frame = groundHelper.Get()) Engine::Destroy(&frame->GameObject());
}

Engine::Transform& PlayerSkateboardController::GroundFrame() {
    if (!groundHelper) groundHelper = &Engine::GameObject::Create("_GroundHelper_")->Transform();
    return *groundHelper.Get();
}

// Cached after the first success; null while there is no player, which callers have to check.
Player::Definition::PlayerAnimatorHandler* PlayerSkateboardController::Rider() {
    // The city's boards are made before the player, so he is found when first needed.
    if (!playerAnimatorHandler)
        if (Engine::GameObject* player = Engine::FindWithTag(Tags::Player))
            playerAnimatorHandler = player->GetComponent<Player::Definition::PlayerAnimatorHandler>();
    return playerAnimatorHandler.Get();
}

void PlayerSkateboardController::OnEnable() {
    if (SkateboardAnimatorHandler* board = skateboardAnimatorHandler.Get())
        if (Engine::Animator* deck = board->Animator()) deck->SetEnabled(true);
    // Gives a newly mounted board up to a second to find the ground before it counts as falling;
    // the first ground contact stops the timer.
    fallTimer.Run(1.0f);
    direction = 1;
    groundNormal = WorldUp;
    horizontalInput = 0.0f;
}

void PlayerSkateboardController::OnDisable() {
    inAir = false;
    if (SkateboardAnimatorHandler* board = skateboardAnimatorHandler.Get()) {
        board->SetInAir(false);
        board->GroundedState().RunPrompt();
        if (Engine::Animator* deck = board->Animator()) deck->SetEnabled(false);
    }
    if (Engine::Transform* bone = rootBone.Get()) {
        // The deck's animator is off by now, so it does not write over the restored pose.
        bone->SetLocalPosition(initialRootPosition);
        bone->SetLocalRotation(initialRootRotation);
    }
    if (RampTracker* tracker = rampTracker.Get()) tracker->Clear();
    isVertJumping = false;
    changeDirectionTimer.Stop();
    // A jump ordered just before dismounting must not fire on the next ride.
    pendingAcceleration = glm::vec3(0.0f);
}

void PlayerSkateboardController::Update() {
    // The steering ramps in frame time; the ramped value from rest tells which way is held.
    const float held = glm::sign(Vehicles::VehicleInputsHelper::GetHorizonatalInput(0.0f));
    // Reversing from full left to full right passes through zero and takes 0.4 s.
    horizontalInput = Mathf::MoveTowards(horizontalInput, held, SteerRamp * Engine::Time::DeltaTime());
    const float vertical = Vehicles::VehicleInputsHelper::GetVerticalInput();

    const glm::vec3 velocity = rigidbody ? rigidbody->Velocity() : glm::vec3(0.0f);
    // The helper's axes come from the last AlignRotation, so z is motion along the surface and y
    // is motion away from it.
    const glm::vec3 local = GroundFrame().InverseTransformDirection(velocity);
    const float along = local.z;
    const float planarSpeed = glm::length(glm::vec2(local.x, local.z));
    const float speed = glm::length(velocity);

    // The order matters: the wheel needs the new riding direction, Steer needs the result of the
    // jump, and the animation comes last so that it shows a jump in the same frame.
    UpdateRidingDirection(planarSpeed, along);
    UpdateWheel(vertical, along);
    const bool jumped = TryJump(speed);
    UpdatePush(vertical, along);
    Steer(speed, jumped);
    UpdateAnimation(vertical, along);
}

void PlayerSkateboardController::UpdateRidingDirection(float planarSpeed, float along) {
    // After a change of direction the timer blocks another for changeDirectionDelay, so rocking
    // around zero speed does not flip it back and forth.
    if (inAir || changeDirectionTimer.InProgress() || planarSpeed <= DirectionChangeSpeed) return;
    const int moving = along < 0.0f ? -1 : along > 0.0f ? 1 : direction;
    if (moving == direction) return;
    direction = moving;
    changeDirectionTimer.Run(changeDirectionDelay);
}

void PlayerSkateboardController::UpdateWheel(float vertical, float along) {
    Engine::WheelCollider* drive = wheel.Get();
    if (!drive) return;
    const bool tooFast = vertical > 0.0f && std::abs(along) > maxSpeed;
    // The direction factor makes forward input speed up whichever way the board rolls: input 1
    // with direction -1 gives -motorPower. A wheel off the ground gets no torque, and the speed
    // limit applies to forward input only.
    drive->SetMotorTorque(tooFast || !drive->IsGrounded() ? 0.0f : motorPower * vertical * direction);
    // Back brakes and drives against the riding direction at once.
    drive->SetBrakeTorque(vertical < 0.0f ? brakeTorque : 0.0f);
}

// Starts a jump when the button goes down and the rider is in the grounded or push state. Near a
// suitable ramp it becomes a vert jump, otherwise an ordinary one. Returns whether a jump began.
bool PlayerSkateboardController::TryJump(float speed) {
    Player::Definition::PlayerAnimatorHandler* rider = Rider();
    if (!InputUtils::VehicleJump.IsDown() || inAir || !rider) return false;
    if (!rider->SkateboardGroundedState().Running() && !rider->SkateboardPushState().Running()) return false;
    const VertJumpData jump = rampTracker ? rampTracker->ResolveJump() : VertJumpData{};
    if (SkateboardAnimatorHandler* board = skateboardAnimatorHandler.Get()) board->JumpState().RunCrossFixed(JumpCrossFade);
    rider->SkateboardJumpState().RunCrossFixed(JumpCrossFade);
    // FixedUpdate recomputes inAir from this timer, so setting the flag alone would not last past
    // the next step.
    fallTimer.FakeDone(1.0f);
    inAir = true;
    if (jump.isVertJump) {
        if (StreetVehicleCrasher* guard = crasher.Get()) guard->PreventCrash(preventCrashDuration);
        StartVertJump(jump);
        return true;
    }
    groundNormal = Transform().Up();
    if (rampTracker && rampTracker->RampTracked())
        if (StreetVehicleCrasher* guard = crasher.Get()) guard->PreventCrash(preventCrashDuration);
    // Not normalised: a level board gets a full upward unit, while one tilted 90 degrees gets 0.4
    // up and 0.6 sideways, a length of about 0.72.
    const glm::vec3 up = Mathf::Lerp(WorldUp, Transform().Up(), JumpUpBlend);
    // Grows from minJumpForce at rest to maxJumpForce at maxSpeed. It is added, so an acceleration
    // already waiting is kept.
    pendingAcceleration += up * Mathf::Lerp(minJumpForce, maxJumpForce, speed / maxSpeed);
    return true;
}

// Shared by the button jump and the automatic launch in FixedUpdate. The caller sets the animation
// states.
void PlayerSkateboardController::StartVertJump(const VertJumpData& jump) {
    isVertJumping = true;
    vertNormal = jump.vertNormal;
    // Turns the whole velocity into the jump direction and keeps its size, so speed from the ride
    // becomes height.
    if (Engine::Rigidbody* body = rigidbody.Get()) body->SetVelocity(jump.jumpDirection * glm::length(body->Velocity()));
    // The extra push scales with how upright the direction is: all of vertJumpForce straight up,
    // half at y 0.5. Corners get none and rely on the redirected speed.
    if (!jump.isCorner) pendingAcceleration += jump.jumpDirection * Mathf::Lerp(0.0f, vertJumpForce, jump.jumpDirection.y);
}

// The first push comes one second after the conditions begin to hold, and losing them resets the
// wait.
void PlayerSkateboardController::UpdatePush(float vertical, float along) {
    const bool pushing = vertical > 0.0f && std::abs(along) >= PushSpeed;
    if (!pushTimer.Running()) {
        if (pushing) pushTimer.Run(1.0f);
        return;
    }
    if (!pushing) {
        pushTimer.Stop();
        return;
    }
    Player::Definition::PlayerAnimatorHandler* rider = Rider();
    // A finished timer stays finished while the rider is busy or blending, so the push is tried
    // again each frame until it can play.
    if (!pushTimer.Done() || !rider || !rider->SkateboardGroundedState().Running()) return;
    if (const Engine::Animator* body = rider->Animator(); !body || body->IsInTransition(0)) return;
    // One push in three comes soon after the last; the others after a longer glide.
    const bool soon = Engine::Random::Range(0.0f, 3.0f) < 1.0f;
    pushTimer.Run(soon ? Engine::Random::Range(0.9f, 1.1f) : Engine::Random::Range(2.5f, 4.5f));
    rider->TriggerSkaterPush();
    if (SkateboardAnimatorHandler* board = skateboardAnimatorHandler.Get()) board->TriggerPush();
}

void PlayerSkateboardController::Steer(float speed, bool jumped) {
    if (horizontalInput == 0.0f) return;
    Player::Definition::PlayerAnimatorHandler* rider = Rider();
    const bool jumpAnimation = rider && rider->SkateboardJumpState().RunningNowOrNext() && !jumped;
    const bool airborne = inAir || jumpAnimation;
    // The faster the board rolls, the slower it turns: from maxRotationSpeed at rest to
    // minRotationSpeed at worstSteerSpeed. In the air the rate is fixed.
    const float rate = airborne ? jumpRotationSpeed : Mathf::Lerp(maxRotationSpeed, minRotationSpeed, speed / worstSteerSpeed);
    const float angle = rate * Engine::Time::DeltaTime() * horizontalInput;
    const glm::vec3 up = Transform().Up();
    Transform().Rotate(up, angle, Engine::Space::World);
    // On the ground the board carves: its motion turns with it instead of sliding on.
    if (!airborne)
        if (Engine::Rigidbody* body = rigidbody.Get()) body->SetVelocity(Mathf::AngleAxis(angle, up) * body->Velocity());
}

void PlayerSkateboardController::UpdateAnimation(float vertical, float along) {
    // Zero while practically still without forward input, otherwise the sign of the motion.
    // Forward input from a standstill already gives 1; back input there gives 0.
    const float target = std::abs(along) < 0.02f && vertical <= 0.0f ? 0.0f : along >= 0.0f ? 1.0f : -1.0f;
    const float dt = Engine::Time::DeltaTime();
    if (Player::Definition::PlayerAnimatorHandler* rider = Rider()) {
        rider->SetSkaterInAir(inAir);
        rider->SkaterDirection().BlendTo(target);
        rider->SkaterDirection().Step(dt);
    }
    if (SkateboardAnimatorHandler* board = skateboardAnimatorHandler.Get()) {
        board->SetInAir(inAir);
        board->Direction().BlendTo(target);
        board->Direction().Step(dt);
    }
}

bool PlayerSkateboardController::AboveTrackedRamp() const {
    return rampTracker && rampTracker->RampTracked() && rampTracker->IsAboveRamp();
}

// A velocity of (3, 4, 0) is 37 degrees from up and rises at 4 m/s, so it passes; (9, 1.2, 0)
// rises fast enough but at 82 degrees is too flat.
bool PlayerSkateboardController::LaunchTest() const {
    if (!rigidbody || !AboveTrackedRamp()) return false;
    const glm::vec3 velocity = rigidbody->Velocity();
    return Mathf::Angle(WorldUp, velocity) < LaunchMaxAngle && velocity.y > LaunchMinRise;
}

bool PlayerSkateboardController::RiderOnGround() const {
    // Reads the cached rider without searching for him; FixedUpdate calls Rider() beforehand.
    const Player::Definition::PlayerAnimatorHandler* rider = playerAnimatorHandler.Get();
    const Engine::Animator* body = rider ? rider->Animator() : nullptr;
    // Without the rider's animation the board's own state stands in for it.
    if (!body) return !inAir;
    // During a blend the state being entered decides, so a rider who has begun to jump or fall no
    // longer counts as on the ground.
    const bool next = body->IsInTransition(0);
    for (const AnimatorState* state :
         {&rider->SkateboardGroundedState(), &rider->SkateboardPushState(), &rider->SkateboardLandState()})
        if (next ? state->RunningNext() : state->Running()) return true;
    return false;
}

// Works in stages: apply waiting forces, judge contact, settle inAir, then handle either the
// ground or the air. Without a body or wheel the step does nothing, which lets the helpers below
// use the rigidbody unchecked.
void PlayerSkateboardController::FixedUpdate() {
    Engine::Rigidbody* body = rigidbody.Get();
    Engine::WheelCollider* drive = wheel.Get();
    if (!body || !drive) return;
    if (pendingAcceleration != glm::vec3(0.0f)) {
        body->AddForce(pendingAcceleration, Engine::ForceMode::Acceleration);
        // Cleared at once so that each jump pushes for one step only, however many steps run
        // between frames.
        pendingAcceleration = glm::vec3(0.0f);
    }
    Player::Definition::PlayerAnimatorHandler* rider = Rider();
    const bool jumpAnimation = rider && rider->SkateboardJumpState().RunningNowOrNext();
    const bool fallNext = rider && rider->SkateboardFallState().RunningNext();

    bool contact = false;
    bool launch = false;
    Engine::WheelHit hit;
    // Contact is ignored while the jump plays or the fall begins; the wheel may still touch at
    // takeoff, and that would end the jump immediately.
    if (drive->IsGrounded() && !jumpAnimation && !fallNext && drive->GetGroundHit(hit)) {
        const bool loop = hit.collider && hit.collider->GameObject().CompareTag(Tags::LoopRamp);
        // The limit of 0.02 accepts slopes up to about 89 degrees; steeper surfaces count only on
        // a loop.
        if (hit.normal.y > MinGroundNormalY || loop) {
            groundNormal = hit.normal;
            if (RampTracker* tracker = rampTracker.Get()) tracker->MarkHit(hit);
            fallTimer.Stop();
            contact = true;
        } else {
            launch = LaunchTest();
        }
    } else {
        // Started once and left running, so a gap shorter than durationBeforeFall, such as a bump,
        // does not count as being in the air.
        if (!fallTimer.Running()) fallTimer.Run(durationBeforeFall);
        if (drive->IsGrounded())
            contact = true;
        else
            launch = LaunchTest();
    }
    // A launch counts at once, without waiting for the timer.
    inAir = launch || fallTimer.Done();

    // Read after inAir is settled, because that flag is the fallback, and before new animation
    // states are requested below.
    const bool riderOnGround = RiderOnGround();
    if (!inAir) {
        isVertJumping = false;
        // Comes first, because the damping measures speed in the frame set here.
        AlignRotation(true);
        if (contact) DampSideways();
        if (riderOnGround) PullOntoSurface(contact);
        return;
    }
    AlignRotation(false);
    if (isVertJumping && AboveTrackedRamp()) {
        const glm::vec3 held = rampTracker->GetVertAirPosition();
        // Moves the board toward the tracker's position at no more than fixVertAirSpeed, which
        // guides it back to the ramp during the flight.
        Transform().SetPosition(Mathf::MoveTowards(Transform().Position(), held, fixVertAirSpeed * Engine::Time::FixedDeltaTime()));
    }
    // What follows is for the moment of leaving the ground; once the jump or fall state is
    // entered, later steps return here.
    if (!riderOnGround) return;
    if (launch) {
        const VertJumpData jump = rampTracker->ResolveJump();
        if (jump.isVertJump) {
            if (SkateboardAnimatorHandler* board = skateboardAnimatorHandler.Get())
                board->JumpState().RunCrossFixed(JumpCrossFade);
            if (rider) rider->SkateboardJumpState().RunCrossFixed(JumpCrossFade);
            StartVertJump(jump);
            if (pendingAcceleration != glm::vec3(0.0f)) {
                // Applied within this step, so the launch push does not wait for the next one.
                body->AddForce(pendingAcceleration, Engine::ForceMode::Acceleration);
                pendingAcceleration = glm::vec3(0.0f);
            }
            return;
        }
    }
    // No vert jump came of it, so the board simply drops, with its present up as the flight's
    // reference normal.
    if (rider) rider->SkateboardFallState().RunCrossFixed(FallCrossFade);
    if (SkateboardAnimatorHandler* board = skateboardAnimatorHandler.Get()) board->FallState().RunCrossFixed(FallCrossFade);
    groundNormal = Transform().Up();
}

// Builds the wanted orientation in the helper frame and turns the board toward it at a limited
// rate. It may also change groundNormal, which the next step then uses.
void PlayerSkateboardController::AlignRotation(bool onGround) {
    Engine::Transform& frame = GroundFrame();
    Engine::Transform& board = Transform();
    const glm::vec3 velocity = rigidbody->Velocity();
    const float dt = Engine::Time::FixedDeltaTime();
    frame.SetPosition(board.Position());
    // In a vert jump the board faces away from the wall, tipped slightly upward: a normal of (1,
    // 0, 0) gives about (0.96, 0.29, 0), some 17 degrees above level.
    if (isVertJumping) groundNormal = glm::normalize(glm::vec3(vertNormal.x, 0.3f, vertNormal.z));

    const bool flying = inAir && !isVertJumping;
    float airSpeed = 0.0f;
    float lean = 0.0f;
    glm::vec3 flightAxis{0.0f};
    if (flying) {
        const glm::vec3 horizontal{velocity.x, 0.0f, velocity.z};
        // A purely vertical flight has no heading, so the frame keeps its rotation. The frame is
        // only borrowed here and is set again below.
        if (glm::length(horizontal) > 0.0f) frame.SetRotation(Mathf::LookRotation(horizontal));
        airSpeed = frame.InverseTransformDirection(velocity).z;
        flightAxis = frame.Right();
        lean = frame.InverseTransformDirection(groundNormal).z;
    }
    // Removing the part along the normal keeps the board's heading while its up axis goes to the
    // surface normal.
    const glm::vec3 forward = board.Forward() - glm::dot(board.Forward(), groundNormal) * groundNormal;
    frame.SetRotation(Mathf::LookRotation(forward, groundNormal));
    // A negative lean means the normal tips back against the flight, nose up. In fast flight it is
    // turned gradually forward, more quickly the nearer airSpeed is to maxBigAirSpeed.
    if (flying && lean < 0.0f && airSpeed > minBigAirSpeed) {
        const float share = (airSpeed - minBigAirSpeed) / (maxBigAirSpeed - minBigAirSpeed);
        const float radians = Mathf::Lerp(0.0f, bigAirRotationFixSpeed, share) * dt;
        const glm::quat kept = frame.Rotation();
        frame.Rotate(flightAxis, glm::degrees(radians), Engine::Space::World);
        groundNormal = frame.Up();
        // Only groundNormal keeps the turn; the frame returns to its earlier rotation, so the
        // board follows from the next step on.
        frame.SetRotation(kept);
    }

    const float angleDifference = Mathf::Angle(frame.Rotation(), board.Rotation());
    const Player::Definition::PlayerAnimatorHandler* rider = playerAnimatorHandler.Get();
    const bool landing = rider && rider->SkateboardLandState().RunningNowOrNext();
    const bool falling = rider && rider->SkateboardFallState().RunningNowOrNext();
    const bool aboveRamp = AboveTrackedRamp();
    const bool rampTracked = rampTracker && rampTracker->RampTracked();
    // Landing, or touching ground while still falling, uses the top rate so the wheels meet the
    // surface in time. Elsewhere the rate depends on the error and speed, with the ramp's values
    // only while riding a tracked ramp below its top.
    const float rate = landing || (onGround && falling)
                           ? rotationFix.GetMaxSpeed()
                           : rotationFix.GetFixSpeed(angleDifference, glm::length(velocity),
                                                     onGround && rampTracked && !aboveRamp, onGround && !aboveRamp);
    // The turn stops at the target, so a high rate does not overshoot.
    board.SetRotation(Mathf::RotateTowards(board.Rotation(), frame.Rotation(), rate * dt));
}

// The planar speed stays, and its sideways part moves into the rolling direction. The damping beyond the
// small-slide band is a fixed amount per step, not scaled by the step, as the board's feel was tuned so.
void PlayerSkateboardController::DampSideways() {
    const Engine::Transform& frame = GroundFrame();
    const glm::vec3 local = frame.InverseTransformDirection(rigidbody->Velocity());
    const float x = local.x;
    const float z = local.z;
    const float planar = glm::length(glm::vec2(x, z));
    // Normalising a zero vector below would give NaN.
    if (planar == 0.0f) return;
    float side = x * sideVelocityCoeff;
    if (std::abs(x - side) > maxSideVelocityDamp * Engine::Time::FixedDeltaTime()) side = x - Sign(x) * maxSideVelocityDamp;
    // What the side loses is added in the rolling direction, backward when z is negative. If x 0.1
    // shrinks to 0.09 at z 4, the forward part becomes 4.01.
    const float alongValue = z + std::abs(x - side) * Sign(z);
    // Scales the pair back to the earlier planar speed, so damping turns the motion without
    // gaining or losing any.
    const glm::vec2 turned = glm::normalize(glm::vec2(side, alongValue)) * planar;
    rigidbody->SetVelocity(frame.TransformDirection({turned.x, local.y, turned.y}));
}

// Presses the board against the surface along groundNormal, so it also holds on steep ramps and
// loops.
void PlayerSkateboardController::PullOntoSurface(bool contact) {
    float pull = downForce;
    if (!contact) {
        // Pulling here would drag a board leaving the ramp's top back down.
        if (AboveTrackedRamp()) return;
        const Player::Definition::PlayerAnimatorHandler* rider = playerAnimatorHandler.Get();
        const bool landing = rider && (rider->SkateboardLandState().RunningNowOrNext() ||
                                       rider->SkateboardFallState().RunningNowOrNext());
        if (landing) pull *= LandingPull;
    }
    rigidbody->AddForce(-groundNormal * pull);
}

}  // namespace App::SpecialVehicles

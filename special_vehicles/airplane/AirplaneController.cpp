/*
 * Turns the control inputs passed to Move into forces, torques and direct pose changes, through a
 * fixed chain of steps that hand results on in member fields. Initialize has to come first,
 * because it caches the body, its mass and its original drags, and Move stops early without a
 * body. FixedUpdate and the collision handler run beside that chain and judge by the forward speed
 * the last Move left behind. Respawn returns to the pose stored by Initialize or Spawn.
 */
#include "special_vehicles/airplane/AirplaneController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ai/SpawnPoint.h"
#include "foundation/catalogues/VehiclePrefabId.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "special_vehicles/airplane/AirplaneAudio.h"
#include "special_vehicles/airplane/AirplaneWheel.h"

namespace App::Vehicles::Airplane {

using Engine::Mathf;

namespace {

// The ground test casts this thin a sphere this far down the airplane's own down axis.
constexpr float GroundProbeRadius = 0.1f;
constexpr float GroundProbeLength = 8.0f;
// Below this forward speed the airplane may count as stuck; above it, it never does.
constexpr float StuckSpeed = 1.0f;
// On the ground, a backward stick backs the airplane up at this speed.
constexpr float ReverseSpeed = 1.0f;
constexpr std::size_t QueryBufferSize = 8;
constexpr float NoHeading = 1e-4f;

}  // namespace

void AirplaneController::Start() { StartRoutine(InitializeAfterFirstFrame()); }

Engine::Routine AirplaneController::InitializeAfterFirstFrame() {
    // A spawner made in the same frame initialises its parked airplanes first, so that they stay.
    co_await Engine::NextFrame();
    Initialize(true);
}

void AirplaneController::Initialize(bool allowDistanceDestroy) {
    // The first call wins. When a spawner has already initialised the airplane, the later call
    // from Start's routine changes neither its distance-destroy choice nor its spawn pose.
    if (initialized) return;
    enableDistanceDestroy = allowDistanceDestroy;
    spawnPosition = Transform().Position();
    spawnRotation = Transform().Rotation();
    health = GetComponent<Health>();
    body = GetComponent<Engine::Rigidbody>();
    audio = GetComponent<AirplaneAudio>();
    wheels.clear();
    wheels.reserve(4);
    for (AirplaneWheel* wheel : GetComponentsInChildren<AirplaneWheel>(true)) wheels.emplace_back(wheel);
    groundMask = 1 << Layers::Ground;
    if (Engine::Rigidbody* rigidbody = body.Get()) {
        // Mass and both drags are read once. The flight steps overwrite the body's drags, so these
        // copies are the baseline they compute from, and a later change of the body's mass would
        // not reach the forces.
        mass = rigidbody->Mass();
        originalDrag = rigidbody->Drag();
        originalAngularDrag = rigidbody->AngularDrag();
        if (const Engine::Transform* centre = m_CenterOfMass.Get()) rigidbody->SetCenterOfMass(centre->LocalPosition());
    }
    initialized = true;
}

void AirplaneController::Spawn(const AI::SpawnPoint& spawnPoint) {
    spawnPosition = spawnPoint.Position();
    spawnRotation = spawnPoint.Transform().Rotation();
    Transform().SetPositionAndRotation(spawnPosition, spawnRotation);
}

void AirplaneController::Respawn(bool isRepair) {
    Transform().SetPositionAndRotation(spawnPosition, spawnRotation);
    if (Engine::Rigidbody* rigidbody = body.Get()) {
        rigidbody->SetVelocity(glm::vec3(0.0f));
        // Flight leaves speed-dependent drags on the body, so the original values are put back
        // along with the pose.
        rigidbody->SetDrag(originalDrag);
        rigidbody->SetAngularDrag(originalAngularDrag);
    }
    enginePower = 0.0f;
    throttle = 0.0f;
    if (isRepair)
        if (Health* own = health.Get()) own->Heal(own->MaxHealth());
    isStucked = false;
}

void AirplaneController::SetIsActive(bool active) {
    isActive = active;
    if (active) {
        stuckCheckTimer.Run(IS_STUCKED_CHECK_INTERVAL);
        // Starting the crash timer on activation means that contacts in the first second cost no
        // health.
        crashDamageTimer.Run(CRASH_DAMAGE_INTERVAL);
    } else {
        stuckCheckTimer.Stop();
        crashDamageTimer.Stop();
        enginePower = 0.0f;
        throttle = 0.0f;
    }
}

float AirplaneController::MaxEnginePower() const { return m_MaxEnginePower * mass; }

VehiclePrefabId* AirplaneController::ID() const {
    // Looked up on first use and kept; while none is found, each call searches again.
    if (!prefabId) prefabId = GetComponent<VehiclePrefabId>();
    return prefabId.Get();
}

void AirplaneController::Move(float roll, float pitch, float yaw, float throttleArgument, bool brakes) {
    rollInput = roll;
    pitchInput = pitch;
    yawInput = yaw;
    throttleInput = throttleArgument;
    airBrakes = brakes;
    // The inputs are stored before this test, so the getters report them even without a body.
    if (!body) return;

    rollInput = Mathf::Clamp(rollInput, -1.0f, 1.0f);
    pitchInput = Mathf::Clamp(pitchInput, -1.0f, 1.0f);
    yawInput = Mathf::Clamp(yawInput, -1.0f, 1.0f);
    throttleInput = Mathf::Clamp(throttleInput, -1.0f, 1.0f);

    // The order matters. Levelling needs this step's angles, drag and the later steps need the new
    // forward speed, and the aerodynamic step sets the aeroFactor that both lift and torque
    // multiply by.
    CalculateRollAndPitchAngles();
    AutoLevel();
    CalculateForwardSpeed();
    ControlThrottle();
    CalculateDrag();
    CaluclateAerodynamicEffect();
    CalculateLinearForces();
    CalculateTorque();
    HandleGround(yaw, throttleArgument);
}

void AirplaneController::CalculateRollAndPitchAngles() {
    const Engine::Transform& self = Transform();
    glm::vec3 flatForward = self.Forward();
    flatForward.y = 0.0f;
    // Nose straight up or down: no heading to measure against, so the last angles stand. A rotation's rounding
    // leaves a few millionths where there should be none; those are no heading either.
    if (glm::length(flatForward) <= NoHeading) return;
    flatForward = glm::normalize(flatForward);
    // The level heading is expressed in the airplane's own frame, so the angles have the opposite
    // sign to a raised nose or a raised right wing: nose up gives a negative pitch angle, right
    // wing down a positive roll angle.
    const glm::vec3 localFlatForward = self.InverseTransformDirection(flatForward);
    pitchAngle = std::atan2(localFlatForward.y, localFlatForward.z);
    const glm::vec3 flatRight = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), flatForward);
    const glm::vec3 localFlatRight = self.InverseTransformDirection(flatRight);
    rollAngle = std::atan2(localFlatRight.y, localFlatRight.x);
}

void AirplaneController::AutoLevel() {
    bankedTurnAmount = std::sin(rollAngle);
    // Levelling replaces an input only when it is exactly zero, so any stick movement overrides
    // it, and RollInput and PitchInput then report the correction. With the right wing 30 degrees
    // down and the nose level, rollAngle is about 0.52, roll input becomes about -0.10, and pitch
    // input becomes -0.25 * 0.5 = -0.125, which pulls the nose up through the turn.
    if (rollInput == 0.0f) rollInput = -rollAngle * m_AutoRollLevel;
    if (pitchInput == 0.0f)
        pitchInput = -pitchAngle * m_AutoPitchLevel - std::abs(bankedTurnAmount * bankedTurnAmount * m_AutoTurnPitch);
}

void AirplaneController::CalculateForwardSpeed() {
    const glm::vec3 localVelocity = Transform().InverseTransformDirection(body->Velocity());
    // Backward motion counts as zero, which also removes lift and control torque while the
    // airplane rolls back.
    forwardSpeed = std::max(0.0f, localVelocity.z);
}

void AirplaneController::ControlThrottle() {
    // The input changes the throttle gradually instead of setting it: at the default rate of 0.3
    // per second, full input takes about 3.3 s from idle to full, and negative input brings it
    // down again.
    throttle = Mathf::Clamp01(throttle + throttleInput * Engine::Time::DeltaTime() * m_ThrottleChangeSpeed);
    enginePower = throttle * m_MaxEnginePower * mass;
}

void AirplaneController::CalculateDrag() {
    Engine::Rigidbody& rigidbody = *body;
    const float speed = glm::length(rigidbody.Velocity());
    if (speed < MIN_VELOCITY) {
        rigidbody.SetDrag(originalDrag);
        rigidbody.SetAngularDrag(originalAngularDrag);
        return;
    }
    float extraDrag = originalDrag + speed * m_DragIncreaseFactor;
    // The brakes multiply the whole drag, the original part included. At speed 100 with an
    // original drag of 0.02, the sum is 0.12 and the default brakes make it 0.36.
    if (airBrakes) extraDrag *= m_AirBrakesEffect;
    rigidbody.SetDrag(extraDrag);
    rigidbody.SetAngularDrag(originalAngularDrag * forwardSpeed);
}

void AirplaneController::CaluclateAerodynamicEffect() {
    Engine::Rigidbody& rigidbody = *body;
    const glm::vec3 velocity = rigidbody.Velocity();
    // Normalising a velocity near zero would give no usable direction, so the step is skipped and
    // aeroFactor keeps its last value.
    if (glm::length(velocity) < MIN_VELOCITY) return;
    Engine::Transform& self = Transform();
    const float alignment = glm::dot(self.Forward(), glm::normalize(velocity));
    // Squaring makes the factor drop quickly as the flight path leaves the nose: 1 when aligned,
    // 0.25 at 60 degrees, 0 when moving sideways.
    aeroFactor = alignment * alignment;
    const float step = Engine::Time::DeltaTime();
    // Bends the velocity toward the nose a little per step. Aligned at forward speed 50 with a
    // 0.02 s step, the share is 50 * 0.02 * 0.02 = 0.02, or 2 percent.
    const glm::vec3 newVelocity = Mathf::Lerp(velocity, self.Forward() * forwardSpeed,
                                              aeroFactor * forwardSpeed * m_AerodynamicEffect * step);
    rigidbody.SetVelocity(newVelocity);
    // A zero velocity has no direction to look along. Passing the airplane's own up keeps its bank
    // while the nose turns toward the flight path.
    if (glm::length(newVelocity) > 0.0f)
        self.SetRotation(Mathf::Slerp(self.Rotation(), Mathf::LookRotation(newVelocity, self.Up()),
                                      m_AerodynamicEffect * step));
}

void AirplaneController::CalculateLinearForces() {
    Engine::Rigidbody& rigidbody = *body;
    const Engine::Transform& self = Transform();
    glm::vec3 force = enginePower * self.Forward();
    const glm::vec3 liftAxis = glm::cross(rigidbody.Velocity(), self.Right());
    // Lift acts at right angles to both the flight path and the wings. At rest or when sliding
    // exactly sideways the cross product is zero, and normalising it would spread NaN into the
    // body.
    const glm::vec3 liftDirection = glm::length(liftAxis) > 0.0f ? glm::normalize(liftAxis) : glm::vec3(0.0f);
    // The limits are given in reverse so that the factor falls from 1 at standstill to 0 at
    // m_ZeroLiftSpeed; with the default 300, speed 150 gives 0.5.
    const float zeroLiftFactor = Mathf::InverseLerp(m_ZeroLiftSpeed, 0.0f, forwardSpeed);
    const float liftPower = forwardSpeed * forwardSpeed * m_Lift * mass * zeroLiftFactor * aeroFactor;
    force += liftPower * liftDirection;
    rigidbody.AddForce(force);
}

void AirplaneController::CalculateTorque() {
    const Engine::Transform& self = Transform();
    glm::vec3 torque = pitchInput * m_PitchEffect * mass * self.Right();
    torque += yawInput * m_YawEffect * mass * self.Up();
    torque += -rollInput * m_RollEffect * mass * self.Forward();
    // A bank yaws the airplane toward its lowered wing even without yaw input.
    torque += bankedTurnAmount * m_BankedTurnEffect * mass * self.Up();
    // Scaling by speed and alignment leaves the controls without effect at standstill, where
    // turning depends on HandleGround.
    body->AddTorque(torque * forwardSpeed * aeroFactor);
}

bool AirplaneController::OnGround() const {
    const Engine::Transform& self = Transform();
    Engine::RaycastHit hit;
    // Both tests are needed: IsOnWheels alone is true for an airplane without wheels, even in the
    // air, and the cast alone would accept a low pass over the ground.
    return Engine::Physics::SphereCast(self.Position(), GroundProbeRadius, -self.Up(), hit, GroundProbeLength,
                                       groundMask, Engine::QueryTriggerInteraction::Ignore) &&
           IsOnWheels();
}

void AirplaneController::HandleGround(float yaw, float throttleArgument) {
    if (!OnGround()) return;
    Engine::Transform& self = Transform();
    const float step = Engine::Time::DeltaTime();
    // The world up taken as an axis of the airplane's own frame: the taxi turn as it has always been steered.
    self.Rotate(self.Up(), groundRotationSpeed * yaw * step, Engine::Space::Self);
    // Any negative throttle backs up at the same full speed, by moving the transform directly
    // rather than through a force.
    if (throttleArgument < 0.0f) self.SetPosition(self.Position() - glm::normalize(self.Forward()) * ReverseSpeed * step);
}

bool AirplaneController::IsOnWheels() const {
    return std::all_of(wheels.begin(), wheels.end(), [](const Engine::Ref<AirplaneWheel>& wheel) {
        // A wheel that no longer exists counts as grounded, so losing one does not bar the
        // airplane from taxiing.
        return !wheel || wheel->IsGrounded();
    });
}

void AirplaneController::FixedUpdate() {
    if (!isActive) return;
    CheckStuck();
}

void AirplaneController::CheckStuck() {
    // Speed clears the flag at once, while setting it waits for the timer, so the overlap query
    // runs at most once per interval.
    if (forwardSpeed > StuckSpeed) {
        isStucked = false;
        return;
    }
    if (!stuckCheckTimer.Done()) return;
    isStucked = GetIsStucked();
    stuckCheckTimer.Run(IS_STUCKED_CHECK_INTERVAL);
}

bool AirplaneController::GetIsStucked() const {
    if (forwardSpeed > StuckSpeed) return false;
    const Engine::Transform& self = Transform();
    std::array<Engine::Collider*, QueryBufferSize> found{};
    // The box is the airplane's whole size on each side of its position: twice the bounds' extents.
    const int hits = Engine::Physics::OverlapBoxNonAlloc(self.Position(), airplaneBounds.Size(), found,
                                                         self.Rotation(), groundMask,
                                                         Engine::QueryTriggerInteraction::Ignore);
    // Stuck means ground within the box while at least one wheel is off it, as when lying on a
    // side. An airplane without wheels is therefore never reported stuck.
    return hits > 0 && !IsOnWheels();
}

void AirplaneController::OnCollisionEnter(const Engine::Collision& collision) {
    if (!isActive || forwardSpeed <= minCrashSpeed || !crashDamageTimer.Done()) return;
    // The interval restarts before the exemptions below are tested, so a spared contact or a wheel
    // touch also uses it up.
    crashDamageTimer.Run(CRASH_DAMAGE_INTERVAL);
    if (IsSparedByCrash(collision)) return;
    const bool bodyTouched = std::any_of(collision.contacts.begin(), collision.contacts.end(),
                                         [this](const Engine::ContactPoint& contact) {
                                             // One contact on anything but a wheel is enough for
                                             // damage; a touch by wheels alone is treated as a
                                             // landing.
                                             return !IsWheelCollider(contact.thisCollider);
                                         });
    if (!bodyTouched) return;
    // With the default share, forward speed 40 costs 0.25 * 40 / 100 = 10 percent of maximum
    // health, and speed 100 costs 25 percent.
    if (Health* own = health.Get()) own->ApplyDamage(own->MaxHealth() * maxCrashDamage * forwardSpeed / 100.0f, 0, nullptr);
    if (AirplaneAudio* sound = audio.Get()) sound->PlayCrashSound();
}

bool AirplaneController::IsSparedByCrash(const Engine::Collision& collision) {
    if (!collision.collider) return false;
    const WhoIsMasks& masks = WhoIs::Masks();
    // Asked of the two kinds each time: the masks are rebuilt when the classification is, so none is kept.
    return WhoIs::Compare(*collision.collider, masks.AllRagdollableHumans()) ||
           WhoIs::Compare(*collision.collider, masks.AllStreetVehicles());
}

bool AirplaneController::IsWheelCollider(const Engine::Collider* collider) const {
    return std::any_of(wheels.begin(), wheels.end(), [collider](const Engine::Ref<AirplaneWheel>& wheel) {
        return wheel && wheel->Collider() == collider;
    });
}

// Listeners receive the airplane by reference during its destruction, so whatever they need from
// it has to be read within the call.
void AirplaneController::OnDestroy() { Destroyed.Raise(*this); }

}  // namespace App::Vehicles::Airplane

/*
 * Turns throttle and steering into wheel torques, a yaw velocity change, engine sound and track
 * spin. Move plays the sound, builds one TrackStep shared by the wheels, drives them, and uses the
 * grounded counts that come back to decide the turn before it animates the tracks. MoveAI leaves
 * the physics out and derives its speed from the agent. The wheel lists, the perimeter and the
 * body are gathered in OnCreate.
 */
#include "special_vehicles/tank/TankController.h"

#include <algorithm>
#include <cmath>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "special_vehicles/TankManager.h"

namespace App::Vehicles::Tank {

namespace {
constexpr float TwoPi = 6.2831855f;
constexpr float KilometresPerHourPerMetrePerSecond = 3.6f;
constexpr float IdleRpm = 500.0f;
// The motor's torque fades out over this much spin above the speed the tank actually makes.
constexpr float TorqueFadeRpm = 3000.0f;
// A track turns the tank only with this many wheels on the ground; fewer on one track halves the rate.
constexpr int FirmTrackWheels = 3;
constexpr float IdleInput = 0.1f;

std::vector<Engine::Ref<Engine::WheelCollider>> WheelsUnder(const Engine::Transform* parent) {
    std::vector<Engine::Ref<Engine::WheelCollider>> wheels;
    // An unset parent gives an empty list: that track then counts no grounded wheels, and Turn
    // does nothing.
    if (!parent) return wheels;
    for (Engine::WheelCollider* wheel : parent->GameObject().GetComponentsInChildren<Engine::WheelCollider>(true))
        wheels.emplace_back(wheel);
    return wheels;
}
}  // namespace

void TankController::OnCreate() {
    tankManager = GetComponent<SpecialVehicles::TankManager>();
    _rigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(*this);
    leftWheelColliders = WheelsUnder(leftWheelCollidersParent.Get());
    rightWheelColliders = WheelsUnder(rightWheelCollidersParent.Get());
    // A radius of 0.5 at scale 1 gives 3.14. Without a reference wheel the perimeter stays 0, and
    // Move uses IdleRpm instead of dividing by it.
    if (const Engine::WheelCollider* reference = referenceWheel.Get())
        wheelPerimeter = reference->Radius() * TwoPi * reference->Transform().LossyScale().x;
    if (_rigidbody) {
        if (centerOfMass) _rigidbody->SetCenterOfMass(centerOfMass->LocalPosition());
        _rigidbody->SetInertiaTensor(innertiaTensor);
    }
    leftWheelRotation = rightWheelRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    BrakaAllWheels(maxBrakeTorque);
}

void TankController::OnEnable() { BrakaAllWheels(0.0f); }

void TankController::OnDisable() {
    BrakaAllWheels(maxBrakeTorque);
    if (m_MovementAudio) m_MovementAudio->Stop();
}

void TankController::BrakaAllWheels(float torque) {
    for (const auto* track : {&leftWheelColliders, &rightWheelColliders})
        for (const Engine::Ref<Engine::WheelCollider>& wheel : *track)
            if (wheel) wheel->SetBrakeTorque(torque);
}

float TankController::ForwardSpeed() const {
    if (!_rigidbody) return 0.0f;
    // Taken along the tank's own axis, so sliding sideways adds nothing.
    return Transform().InverseTransformDirection(_rigidbody->Velocity()).z * KilometresPerHourPerMetrePerSecond;
}

void TankController::Move(float v, float h) {
    PlayEngine(v, h);
    const float speed = ForwardSpeed();
    const TrackStep step{v, speed, wheelPerimeter > 0.0f ? speed / wheelPerimeter * 60.0f + IdleRpm : IdleRpm};
    const int leftGrounded = DriveTrack(leftWheelColliders, step);
    const int rightGrounded = DriveTrack(rightWheelColliders, step);
    for (Engine::WheelCollider* idler : {leftIdlerWheel.Get(), rightIdlerWheel.Get()})
        if (idler) DriveWheel(*idler, step);
    const float t = SpeedShare(speed);
    Turn(leftGrounded, rightGrounded, h, t);
    AnimateTracks(speed, h, t);
}

void TankController::MoveAI(float v, float h) {
    PlayEngine(v, h);
    // An agent at 5 m/s gives 18 km/h, the unit of maxSpeed, which SpeedShare compares it with.
    const float speed = v * KilometresPerHourPerMetrePerSecond;
    AnimateTracks(speed, h, SpeedShare(speed));
}

int TankController::DriveTrack(const std::vector<Engine::Ref<Engine::WheelCollider>>& wheels,
                               const TrackStep& step) const {
    int grounded = 0;
    for (const Engine::Ref<Engine::WheelCollider>& wheel : wheels)
        if (wheel && DriveWheel(*wheel, step)) ++grounded;
    return grounded;
}

bool TankController::DriveWheel(Engine::WheelCollider& wheel, const TrackStep& step) const {
    const bool grounded = wheel.IsGrounded();
    if (step.v == 0.0f) {
        // Without throttle the tank coasts until it is slow, then is held: with the defaults there
        // is no brake at 30 km/h and the full brake at 3.
        wheel.SetBrakeTorque(std::abs(step.speed) < autoBrakeSpeed ? maxBrakeTorque : 0.0f);
        wheel.SetMotorTorque(0.0f);
        return grounded;
    }
    // An earlier step without throttle may have left the brake on, and the motor would pull
    // against it.
    wheel.SetBrakeTorque(0.0f);
    const float fullTorque = maxMotorTorque * step.v;
    // With the defaults the motor cuts out above 80 km/h forward and 20 in reverse. Throttle
    // against the motion is not limited, so it can still slow the tank.
    const bool overLimit = (step.v > 0.0f && step.speed > maxSpeed) || (step.v < 0.0f && step.speed < -maxBackwardSpeed);
    const float rpm = wheel.Rpm();
    // Driving forward, a wheel 1500 rpm above the expected spin gets half the torque, and one 3000
    // above gets none.
    const bool spinning = (step.v > 0.0f && rpm > step.expectedRpm) || (step.v < 0.0f && rpm < step.expectedRpm);
    if (overLimit)
        wheel.SetMotorTorque(0.0f);
    else if (spinning)
        wheel.SetMotorTorque(Engine::Mathf::Lerp(fullTorque, 0.0f, (rpm - step.expectedRpm) / TorqueFadeRpm));
    else
        wheel.SetMotorTorque(fullTorque);
    return grounded;
}

float TankController::SpeedShare(float speed) const {
    // At 60 km/h with a limit of 80 the share is 0.25. Reversing counts like driving forward,
    // speeds past the limit clamp to 0, and a limit of 0 gives 0 instead of a division by zero.
    return maxSpeed > 0.0f ? std::clamp((maxSpeed - std::abs(speed)) / maxSpeed, 0.0f, 1.0f) : 0.0f;
}

void TankController::Turn(int leftGrounded, int rightGrounded, float h, float t) {
    const int fewer = std::min(leftGrounded, rightGrounded);
    const int more = std::max(leftGrounded, rightGrounded);
    // Three grounded wheels on one track and two on the other still turn the tank, at half rate;
    // two and two do not.
    if (!_rigidbody || fewer < 1 || more < FirmTrackWheels) return;
    const float share = fewer < FirmTrackWheels ? 0.5f : 1.0f;
    // With the default rates, half of maxSpeed gives 0.45, and steering at 0.5 makes that 0.225.
    const float rate = Engine::Mathf::Lerp(minimalSteerSpeed, steerSpeed, t) * h * share;
    // A velocity change ignores mass and inertia, so the rate acts alike on a light and a heavy
    // tank.
    _rigidbody->AddRelativeTorque({0.0f, rate, 0.0f}, Engine::ForceMode::VelocityChange);
}

void TankController::AnimateTracks(float speed, float h, float t) {
    // At standstill with the default 15 and h at 1, the left track gets +15 and the right -15, so
    // they run against each other; at maxSpeed both run alike.
    const float difference = t * asymetricSpeedDistance * h;
    leftWheelRotationSpeed = wheelRotationRatio * (speed + difference);
    rightWheelRotationSpeed = wheelRotationRatio * (speed - difference);
    // The fixed step is used, so the spin is right only when this is called once per physics step.
    const float dt = Engine::Time::FixedDeltaTime();
    const glm::vec3 axle{1.0f, 0.0f, 0.0f};
    leftWheelRotation = leftWheelRotation * Engine::Mathf::AngleAxis(dt * leftWheelRotationSpeed, axle);
    rightWheelRotation = rightWheelRotation * Engine::Mathf::AngleAxis(dt * rightWheelRotationSpeed, axle);
}

void TankController::PlayEngine(float v, float h) {
    Engine::AudioSource* audio = m_MovementAudio.Get();
    if (!audio) return;
    // A tank without a TankManager counts as switched off and stays silent.
    if (!tankManager || !tankManager->Active) {
        audio->Stop();
        return;
    }
    const bool idling = std::abs(v) < IdleInput && std::abs(h) < IdleInput;
    const std::shared_ptr<Engine::AudioClip>& clip = idling ? m_EngineIdling : m_EngineDriving;
    if (audio->Clip() != clip) audio->SetClip(clip);
    if (!audio->IsPlaying()) audio->Play();
    const float input = std::abs(std::max(v, h));
    const float pitch = audio->Pitch();
    // m_PitchRange acts as the blend factor: at 0.2 each step covers a fifth of the way, so full
    // throttle takes the pitch from 1.6 to 1.8 in its first step toward 2.6.
    audio->SetPitch(idling ? Engine::Mathf::Lerp(pitch - input, m_OriginalPitch, m_PitchRange)
                           : Engine::Mathf::Lerp(pitch, m_OriginalPitch + input, m_PitchRange));
}

}  // namespace App::Vehicles::Tank

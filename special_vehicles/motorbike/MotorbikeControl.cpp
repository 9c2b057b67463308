/*
 * Turns steering, throttle and brake into wheel torques and angles, and derives a gear and revs
 * from the speed. Control is the main step, and Move is the same step with the foot brake's sign
 * turned round. Animate runs apart from it and passes speed and steering to the MotorbikeAnimator.
 * Two timers change the flow: one overrides the inputs while the bike is paralysed, the other lets
 * the lean settle after animation is switched off.
 */
#include "special_vehicles/motorbike/MotorbikeControl.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "special_vehicles/motorbike/MotorbikeAnimator.h"

namespace App::SpecialVehicles {

namespace {

// The front wheel takes this share of the rear wheel's torque.
constexpr float FrontWheelTorqueShare = 0.25f;
// How fast the revs follow the speed inside a gear, per second.
constexpr float GearFactorRate = 5.0f;
// How long the lean settles back after the animation is switched off.
constexpr float FinishAnimationTime = 1.0f;
// A pitch above this (read 0..360) is nose up.
constexpr float NoseUpPitch = 270.0f;

// Rises fast and then flattens, keeping 0 and 1 in place: 0.5 becomes 0.75.
float CurveFactor(float factor) { return 1.0f - (1.0f - factor) * (1.0f - factor); }

}  // namespace

void MotorbikeControl::OnCreate() {
    rigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(*this);
    motorbikeAnimator = CustomKestruneExtensions::GetComponentSafe<MotorbikeAnimator>(*this);
}

float MotorbikeControl::CurrentSpeed() const {
    return rigidbody ? glm::length(rigidbody->Velocity()) * MetresPerSecondToKph : 0.0f;
}

float MotorbikeControl::ForwardSpeed() const {
    return rigidbody ? Transform().InverseTransformDirection(rigidbody->Velocity()).z : 0.0f;
}

void MotorbikeControl::Move(float steering, float accel, float footbrake, float handbrake) {
    Control(steering, accel, -footbrake, handbrake);
}

void MotorbikeControl::Control(float horizontalInput, float verticalInput, float brake, float handbrake) {
    // Replacing the inputs up front lets the rest of the step run as usual: no throttle means no
    // torque, and the bike is held once it is slow enough.
    if (paralyzeTimer.InProgress()) {
        horizontalInput = verticalInput = brake = 0.0f;
        handbrake = 1.0f;
    }
    lastVerticalInput = verticalInput;

    // Two wheels in a line give no hold against rolling over: the bike is stood up on every step.
    const glm::vec3 angles = Transform().EulerAngles();
    Transform().SetEulerAngles({angles.x, angles.y, 0.0f});

    // Both powers are positive and the throttle carries the sign: 0.5 gives 900 at the rear wheel,
    // -0.5 gives -200.
    const float power = verticalInput < 0.0f ? reverseMotorPower : motorPower;
    const float v = ForwardSpeed();
    reverse = v < 0.0f;
    handbreakInput = Engine::Mathf::Clamp01(handbrake);

    float torque = verticalInput * power;
    if ((verticalInput < 0.0f && v < -maxBackSpeed) || brake > 0.0f) torque = 0.0f;
    if (backWheel) backWheel->SetMotorTorque(torque);
    if (frontWheel) frontWheel->SetMotorTorque(torque * FrontWheelTorqueShare);

    const float kph = std::abs(v) * MetresPerSecondToKph;
    float steer = horizontalInput * maxSteerAngle;
    const float limit = SteerLimit(kph);
    // Only the size is limited; the sign of the input is put back so left and right behave alike.
    steer = std::copysign(std::min(std::abs(steer), limit), steer);

    float brakeTorque = 0.0f;
    if (brake > 0.0f)
        brakeTorque = brake * breakTorque;
    else if (verticalInput == 0.0f && std::abs(v) < tresholdStopSpeed)
        brakeTorque = breakTorque;
    for (Engine::WheelCollider* wheel : {backWheel.Get(), frontWheel.Get()})
        if (wheel) wheel->SetBrakeTorque(brakeTorque);

    // The AI flag is tested first, so an AI-optimised bike skips the nose-down torque as well and
    // keeps its steering in the air.
    if (!aiOptimized && TiltInTheAir()) steer = 0.0f;
    if (frontWheel) frontWheel->SetSteerAngle(steer);

    // Revs are worked out with the current gear before it may change, so a shift shows in the revs
    // from the next step.
    CalculateRevs();
    GearChanging();
}

// With limits of 0 and 30 degrees and speeds of 20 and 100 km/h, 60 km/h is halfway and allows 15
// degrees. The upper speed is tested first, so equal speeds never reach the division.
float MotorbikeControl::SteerLimit(float kph) const {
    if (kph > maxSteerLimitSpeed) return minSteerAngle;
    if (kph > startLimitSteerSpeed) {
        const float beyond = (kph - startLimitSteerSpeed) / (maxSteerLimitSpeed - startLimitSteerSpeed);
        return minSteerAngle + (maxSteerAngle - minSteerAngle) * (1.0f - beyond);
    }
    return std::abs(maxSteerAngle);
}

bool MotorbikeControl::TiltInTheAir() {
    const bool grounded = (backWheel && backWheel->IsGrounded()) || (frontWheel && frontWheel->IsGrounded());
    if (grounded) return false;
    // Read as 0..360, a nose raised by 10 degrees is 350 and gets the torque, as does one lowered
    // by 30; one lowered by 80 lies between the two bounds and gets none.
    const float pitch = Engine::Mathf::Repeat(Transform().EulerAngles().x, 360.0f);
    if (pitch <= NoseUpPitch && pitch >= maxFrontTiltAngle) return false;
    // A positive turn about the right axis lowers the nose.
    if (rigidbody) rigidbody->AddTorque(Transform().Right() * frontTiltForce, Engine::ForceMode::Force);
    return true;
}

// Built on CurrentSpeed, so falling or sliding sideways counts too, and the result may pass 1.
float MotorbikeControl::SpeedFactor() const {
    return m_Topspeed > 0.0f ? std::abs(CurrentSpeed() / m_Topspeed) : 0.0f;
}

// Each gear covers an equal share of the top speed. With 5 gears, gear 2 spans 0.4 to 0.6, so a
// factor of 0.5 aims at the middle; with a boundary of 1 the revs then run from 0.64 to 1 and
// settle near 0.82.
void MotorbikeControl::CalculateRevs() {
    const float gears = static_cast<float>(std::max(NoOfGears, 1));
    const float g = static_cast<float>(m_GearNum) / gears;
    const float target =
        Engine::Mathf::InverseLerp(g, static_cast<float>(m_GearNum + 1) / gears, SpeedFactor());
    m_GearFactor = Engine::Mathf::Lerp(m_GearFactor, target, Engine::Time::DeltaTime() * GearFactorRate);
    const float low = Engine::Mathf::LerpUnclamped(0.0f, m_RevRangeBoundary, CurveFactor(g));
    const float high = Engine::Mathf::LerpUnclamped(m_RevRangeBoundary, 1.0f, g);
    revs = Engine::Mathf::LerpUnclamped(low, high, m_GearFactor);
}

// Moves at most one gear per call, so a sudden change of speed takes several steps to catch up. Of
// 5 gears, the first shift up comes above 0.2 of the top speed.
void MotorbikeControl::GearChanging() {
    const float gears = static_cast<float>(std::max(NoOfGears, 1));
    const float f = SpeedFactor();
    const int gear = m_GearNum;
    if (gear > 0 && f < static_cast<float>(gear) / gears)
        --m_GearNum;
    else if (f > static_cast<float>(gear + 1) / gears && m_GearNum < NoOfGears - 1)
        ++m_GearNum;
}

void MotorbikeControl::Animate(float deltaTime) {
    const bool settling = finishAnimatorTimer.InProgress();
    if (!animated && !settling) return;
    MotorbikeAnimator* model = motorbikeAnimator.Get();
    if (settling) {
        // Zero speed makes the target lean upright, and the unforced call eases toward it at the
        // model's tilt speed.
        if (model) model->SetSpeed(0.0f, 0.0f, Engine::Time::DeltaTime(), false);
        return;
    }
    finishAnimatorTimer.Stop();
    if (model) model->SetSpeed(ForwardSpeed(), frontWheel ? frontWheel->SteerAngle() : 0.0f, deltaTime, false);
}

void MotorbikeControl::SetAnimated(bool value) {
    if (value)
        finishAnimatorTimer.Stop();
    else if (animated)
        finishAnimatorTimer.Run(FinishAnimationTime);
    animated = value;
}

}  // namespace App::SpecialVehicles

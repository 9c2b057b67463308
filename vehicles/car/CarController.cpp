/*
 * Runs one driving step per Move call: the commands are limited and stored, then turned into steer
 * angles, motor torque and brake torque, after which revs, gear and available torque are updated
 * for later steps. The gear, the smoothed gear factor, the previous heading and the current torque
 * carry over between calls, so the order inside Move matters. Cars optimised for AI skip the
 * steering help, the speed cap and the down force there. Animate is independent of Move and copies
 * the collider poses to the visible wheels.
 */
#include "vehicles/car/CarController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelHit.h"
#include "vehicles/car/CarCurves.h"

namespace App::Vehicles {

namespace {
// Below this forward speed a car given no command at all is held by its handbrake, so it does not creep.
constexpr float HoldAtRestSpeed = 1.5f;
// A heading change above this in one step is a wrap of the yaw or a jolt, not a turn to follow.
constexpr float MaxSteerHelperStep = 10.0f;
// Per second: a step of 0.02 s closes 10 % of the gap to the target gear factor.
constexpr float GearFactorRate = 5.0f;
// Torque change per driven wheel and Move call, before scaling by m_TractionControl.
constexpr float TractionStep = 10.0f;
}  // namespace

void CarController::OnCreate() {
    m_Rigidbody = GameObject().GetComponent<Engine::Rigidbody>();
    initialWheelPositions.clear();
    initialWheelRotations.clear();
    for (const auto& mesh : m_WheelMeshes) {
        // A missing mesh still gets an entry, so that the indices of these lists keep matching
        // m_WheelMeshes.
        initialWheelPositions.push_back(mesh ? mesh->Transform().LocalPosition() : glm::vec3(0.0f));
        initialWheelRotations.push_back(mesh ? mesh->Transform().LocalRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void CarController::Start() {
    if (Engine::WheelCollider* front = Wheel(0))
        if (Engine::Rigidbody* body = front->AttachedRigidbody()) body->SetCenterOfMass(m_CentreOfMassOffset);
    m_MaxHandbrakeTorque = FLT_MAX;
    // Traction control holds back its share at the start: a full torque of 2000 with a control of
    // 0.75 begins at 500, and TractionControl raises it from there.
    m_CurrentTorque = m_FullTorqueOverAllWheels - m_TractionControl * m_FullTorqueOverAllWheels;
    // A car at rest with no commands gets the handbrake in this call, so the handbrake torque must
    // be set before it.
    Move(0.0f, 0.0f, 0.0f, 0.0f);
}

Engine::WheelCollider* CarController::Wheel(std::size_t index) const {
    return index < m_WheelColliders.size() ? m_WheelColliders[index].Get() : nullptr;
}

float CarController::Yaw() const { return Transform().EulerAngles().y; }

// Measured along the car's own forward axis, so it is negative in reverse and leaves out sideways
// sliding.
float CarController::ForwardSpeed() const {
    if (!m_Rigidbody) return 0.0f;
    return Transform().InverseTransformDirection(m_Rigidbody->Velocity()).z;
}

float CarController::CurrentSpeed() const {
    return m_Rigidbody ? glm::length(m_Rigidbody->Velocity()) * MetresPerSecondToMph : 0.0f;
}

float CarController::TopSpeedUnitFactor() const {
    switch (m_SpeedType) {
        case SpeedType::MPH: return MetresPerSecondToMph;
        case SpeedType::KPH: return MetresPerSecondToKph;
    }
    return 0.0f;
}

// Compared in the top speed's own unit. CurrentSpeed is always in miles per hour: against a top speed in km/h
// it would read 62 % of the true share, and such a car would still be in its fourth gear of five at top speed.
float CarController::SpeedRatio() const {
    // A top speed of 0 would divide by zero, so it counts as a ratio of 0. Otherwise, 100 mph
    // against a top speed of 200 gives 0.5.
    if (!m_Rigidbody || m_Topspeed == 0.0f) return 0.0f;
    const float factor = TopSpeedUnitFactor() > 0.0f ? TopSpeedUnitFactor() : MetresPerSecondToMph;
    return std::abs(glm::length(m_Rigidbody->Velocity()) * factor / m_Topspeed);
}

// Wheels from index 4 on are driven under four-wheel drive alone.
bool CarController::IsDriven(std::size_t wheel) const {
    switch (m_CarDriveType) {
        case CarDriveType::FourWheelDrive: return true;
        case CarDriveType::FrontWheelDrive: return wheel == 0 || wheel == 1;
        case CarDriveType::RearWheelDrive: return wheel == 2 || wheel == 3;
    }
    return false;
}

// Expects steering in -1..1, footbrake in -1..0 and handbrake in 0..1, and limits them to that.
// The throttle is used as passed, negative for reverse.
void CarController::Move(float steering, float accel, float footbrake, float handbrake) {
    if (paralyzeTimer.InProgress()) {
        steering = 0.0f;
        accel = 0.0f;
        footbrake = 0.0f;
        handbrake = 1.0f;
    }
    if (accel == 0.0f && footbrake == 0.0f && handbrake == 0.0f && std::abs(ForwardSpeed()) < HoldAtRestSpeed)
        handbrake = 1.0f;

    steering = std::clamp(steering, -1.0f, 1.0f);
    accelInput = accel;
    // The command is negative and the stored value positive: -0.4 becomes 0.4, and a positive
    // command counts as no braking.
    brakeInput = -std::clamp(footbrake, -1.0f, 0.0f);
    handbrakeInput = std::clamp(handbrake, 0.0f, 1.0f);

    m_SteerAngle = steering * m_MaximumSteerAngle;
    for (std::size_t i : {0u, 1u})
        if (Engine::WheelCollider* wheel = Wheel(i)) wheel->SetSteerAngle(m_SteerAngle);

    if (!optimizedForAI) SteerHelper();
    ApplyDrive(accelInput, brakeInput);
    if (!optimizedForAI) CapSpeed();

    // Has to follow ApplyDrive, which writes the foot-brake torque to every wheel and would
    // overwrite the lock. That same write frees the rear wheels once the handbrake is released.
    if (handbrakeInput > 0.0f)
        for (std::size_t i : {2u, 3u})
            if (Engine::WheelCollider* wheel = Wheel(i)) wheel->SetBrakeTorque(handbrakeInput * m_MaxHandbrakeTorque);

    // The revs of this step are read in the gear the car was in; the shift takes effect on the next.
    CalculateRevs();
    // Has to follow CalculateRevs, which reads m_GearNum.
    GearChanging();
    if (!optimizedForAI) AddDownForce();
    TractionControl();
}

void CarController::ApplyDrive(float accel, float footbrake) {
    const std::size_t count = m_WheelColliders.size();
    if (m_CarDriveType == CarDriveType::FourWheelDrive) {
        // Forward torque is shared among the wheels: 2000 on four wheels is 500 each. Reverse
        // torque is not divided; each wheel gets the full m_ReverseTorque times the throttle. The
        // minimum of 1 avoids dividing by an empty list's size.
        const float thrust = accel > 0.0f ? accel * (m_CurrentTorque / static_cast<float>(std::max<std::size_t>(count, 1)))
                                          : m_ReverseTorque * accel;
        for (const auto& wheel : m_WheelColliders)
            if (wheel) wheel->SetMotorTorque(thrust);
    } else {
        // The two driven wheels get half the current torque each going forward, and the full
        // reverse torque each going back.
        const float thrust = accel > 0.0f ? accel * m_CurrentTorque * 0.5f : accel * m_ReverseTorque;
        for (std::size_t i = 0; i < count; ++i)
            if (IsDriven(i) && m_WheelColliders[i]) m_WheelColliders[i]->SetMotorTorque(thrust);
    }
    for (const auto& wheel : m_WheelColliders)
        if (wheel) wheel->SetBrakeTorque(m_BrakeTorque * footbrake);
}

void CarController::CapSpeed() {
    const float factor = TopSpeedUnitFactor();
    if (factor <= 0.0f || !m_Rigidbody) return;
    const glm::vec3 velocity = m_Rigidbody->Velocity();
    const float speed = glm::length(velocity) * factor;
    // Shortens the velocity but keeps its direction; a cap of 180 km/h becomes 50 m/s.
    if (speed > m_Topspeed) m_Rigidbody->SetVelocity(glm::normalize(velocity) * (m_Topspeed / factor));
}

// Takes the present heading as the reference without turning the velocity, so that the next
// SteerHelper call does not act on a change built up in the meantime.
void CarController::UpdateOldRotation() { m_OldRotation = Yaw(); }

// Turns the velocity by a share of the heading change since the last stored yaw. One wheel without
// ground contact ends the call early and leaves the stored yaw as it was.
void CarController::SteerHelper() {
    for (std::size_t i = 0; i < m_WheelColliders.size(); ++i) {
        if (optimizedForAI && i != 0 && i != 2) continue;  // traffic asks one front and one rear wheel only
        Engine::WheelCollider* wheel = Wheel(i);
        if (!wheel) continue;
        Engine::WheelHit hit;
        wheel->GetGroundHit(hit);
        // A wheel in the air: the velocity is not the tyres' to turn.
        if (hit.normal == glm::vec3(0.0f)) return;
    }
    const float yaw = Yaw();
    // Going from 359 to 1 degrees reads as a difference of 358, so that step is left out.
    if (std::abs(m_OldRotation - yaw) < MaxSteerHelperStep && m_Rigidbody) {
        // From a yaw of 90 to 92 with m_SteerHelper at 0.5, the velocity turns by 1 degree.
        const float turn = (yaw - m_OldRotation) * m_SteerHelper;
        const glm::quat velocityRotation = Engine::Mathf::AngleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f));
        m_Rigidbody->SetVelocity(velocityRotation * m_Rigidbody->Velocity());
    }
    // Stored even when the step was too large, so the next call compares against the present
    // heading.
    m_OldRotation = yaw;
}

void CarController::CalculateRevs() {
    const float gears = static_cast<float>(std::max(NoOfGears, 1));
    const float gearSpan = 1.0f / gears;
    const float g = static_cast<float>(m_GearNum);
    // Position within the current gear's share of the top speed: with five gears, gear 2 covers
    // 0.4 to 0.6, so a ratio of 0.5 aims at 0.5.
    const float target = Engine::Mathf::InverseLerp(gearSpan * g, gearSpan * (g + 1.0f), SpeedRatio());
    m_GearFactor = Engine::Mathf::Lerp(m_GearFactor, target, Engine::Time::DeltaTime() * GearFactorRate);

    const float gearNumFactor = g / gears;
    const float rangeStart = Engine::Mathf::LerpUnclamped(0.0f, m_RevRangeBoundary, EaseOut(gearNumFactor));
    // The upper end of the rev band rises with the gear: with a boundary of 0.8, gear 2 of 5 ends
    // at 0.8 + 0.2 * 0.4 = 0.88.
    const float rangeEnd = Engine::Mathf::LerpUnclamped(m_RevRangeBoundary, 1.0f, gearNumFactor);
    revs = Engine::Mathf::LerpUnclamped(rangeStart, rangeEnd, m_GearFactor);
}

void CarController::GearChanging() {
    const float gears = static_cast<float>(std::max(NoOfGears, 1));
    const float ratio = SpeedRatio();
    const float upLimit = (1.0f / gears) * static_cast<float>(m_GearNum + 1);
    const float downLimit = (1.0f / gears) * static_cast<float>(m_GearNum);
    if (m_GearNum > 0 && ratio < downLimit) --m_GearNum;
    if (ratio > upLimit && m_GearNum < NoOfGears - 1) ++m_GearNum;
}

void CarController::AddDownForce() {
    Engine::WheelCollider* front = Wheel(0);
    Engine::Rigidbody* body = front ? front->AttachedRigidbody() : nullptr;
    if (!body) return;
    // Pushes along the car's own down axis, so it follows the slope. At the default of 100, a
    // speed of 20 m/s gives 2000.
    body->AddForce(-Transform().Up() * m_Downforce * glm::length(body->Velocity()));
}

// Every driven wheel adjusts the shared m_CurrentTorque in turn: with a control of 0.5 each takes
// or adds 5, so four wheels can shift it by 20 in one call. The result drives the wheels at the
// next Move.
void CarController::TractionControl() {
    for (std::size_t i = 0; i < m_WheelColliders.size(); ++i) {
        if (!IsDriven(i) || !m_WheelColliders[i]) continue;
        Engine::WheelHit hit;
        m_WheelColliders[i]->GetGroundHit(hit);  // in the air the slip reads 0
        // Once the torque has dropped below 0 the cutting ends: from 3 a step of 5 leads to -2,
        // and the next step adds 5 again, slipping or not.
        if (hit.forwardSlip >= m_SlipLimit && m_CurrentTorque >= 0.0f) {
            m_CurrentTorque -= TractionStep * m_TractionControl;
        } else {
            m_CurrentTorque = std::min(m_CurrentTorque + TractionStep * m_TractionControl, m_FullTorqueOverAllWheels);
        }
    }
}

void CarController::Animate(float) {
    if (!animated) return;
    // Colliders and meshes are paired by index; surplus entries of the longer list are left alone.
    const std::size_t count = std::min(m_WheelColliders.size(), m_WheelMeshes.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_WheelColliders[i] || !m_WheelMeshes[i]) continue;
        glm::vec3 position;
        glm::quat rotation;
        m_WheelColliders[i]->GetWorldPose(position, rotation);
        m_WheelMeshes[i]->Transform().SetPositionAndRotation(position, rotation);
    }
}

void CarController::SetAnimated(bool value) {
    // Acts on the change from on to off, putting the wheels back in the local poses recorded in
    // OnCreate, so that they then move with the body. Before OnCreate those lists are empty and
    // nothing is moved.
    if (animated && !value) {
        const std::size_t count = std::min(m_WheelMeshes.size(), initialWheelPositions.size());
        for (std::size_t i = 0; i < count; ++i)
            if (m_WheelMeshes[i])
                m_WheelMeshes[i]->Transform().SetLocalPositionAndRotation(initialWheelPositions[i], initialWheelRotations[i]);
    }
    animated = value;
}

// Just starts the timer; the handbrake comes on at the next Move call.
void CarController::Paralyze(float duration) { paralyzeTimer.Run(duration); }

void CarController::ResetStates() { paralyzeTimer.Stop(); }

}  // namespace App::Vehicles

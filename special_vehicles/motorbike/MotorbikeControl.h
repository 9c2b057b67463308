#pragma once

#include "foundation/health/IParalyzable.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "vehicles/VehicleInterfaces.h"

namespace Engine {
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace App::SpecialVehicles {

class MotorbikeAnimator;

// The motorbike's drive: a body on two wheel colliders that takes steering, throttle, brake and handbrake,
// drives the rear wheel (and the front one with a quarter of the torque), narrows the steering as the speed
// grows, keeps the bike from rolling over, pitches its nose down in the air and keeps a gear and revs for the
// engine sound. It answers the same interfaces as a car's drive, so the player's input, the AI, the engine
// audio, the wheel animation hub and the parked-vehicle stopper drive and hear it like a car.
class MotorbikeControl : public Engine::Behaviour,
                         public Vehicles::ISoundableCar,
                         public Vehicles::IHandbrakeVehicle,
                         public Vehicles::IVehicleController,
                         public Vehicles::IVehicleAnimator,
                         public IParalyzable {
public:
    static constexpr float MetresPerSecondToKph = 3.6f;

    Engine::Ref<Engine::WheelCollider> backWheel;
    Engine::Ref<Engine::WheelCollider> frontWheel;
    // Torque per unit of forward and of reverse throttle.
    float motorPower = 1800.0f;
    float reverseMotorPower = 400.0f;
    // Brake torque per unit of brake; also what holds a nearly stopped bike.
    float breakTorque = 0.1f;
    // m/s: slower than this, a released throttle holds the bike with the brake.
    float tresholdStopSpeed = 0.8f;
    // m/s: rolling backward faster than this, reverse throttle gives no torque.
    float maxBackSpeed = 2.0f;
    // Degrees: the steering limit at high speed and at a standstill.
    float minSteerAngle = 0.0f;
    float maxSteerAngle = 30.0f;
    // km/h: the steering limit shrinks from the first speed and is minSteerAngle from the second.
    float startLimitSteerSpeed = 0.0f;
    float maxSteerLimitSpeed = 0.0f;
    // Degrees of nose-down pitch at which the torque that tips the nose down in the air stops.
    float maxFrontTiltAngle = 60.0f;
    float frontTiltForce = 30.0f;
    // km/h: the top of the gears and revs.
    float m_Topspeed = 200.0f;
    int NoOfGears = 5;
    float m_RevRangeBoundary = 1.0f;

    void OnCreate() override;

    // The main step: steering -1..1, throttle -1..1 (negative reverses), brake 0..1, handbrake 0..1.
    void Control(float horizontalInput, float verticalInput, float brake, float handbrake);

    // ISoundableCar: no revs while rolling backward.
    float GetRevs() const override { return reverse ? 0.0f : revs; }
    float GetAccelerationInput() const override { return lastVerticalInput; }
    // IHandbrakeVehicle: the last handbrake, 1 while paralysed.
    float HandbreakInput() const override { return handbreakInput; }

    // IVehicleController: the foot brake comes as 0 or below.
    void Move(float steering, float accel, float footbrake, float handbrake) override;
    void SetOptimizedForAI(bool value) override { aiOptimized = value; }
    void UpdateOldRotation() override {}
    void SteerHelper() override {}
    bool MoveEachFrame() override { return true; }

    // IVehicleAnimator: switched off, the lean settles back for a second before the model stops following.
    void Animate(float deltaTime) override;
    bool Animated() const override { return animated; }
    void SetAnimated(bool value) override;

    // IParalyzable: no throttle, steering or brake and a full handbrake until the time is over.
    void Paralyze(float duration) override { paralyzeTimer.Run(duration); }

    // km/h over all three axes.
    float CurrentSpeed() const;
    float MaxSpeed() const { return m_Topspeed; }
    float Revs() const { return revs; }
    int CurrentGear() const { return m_GearNum; }
    bool AiOptimized() const { return aiOptimized; }
    void SetAiOptimized(bool value) { aiOptimized = value; }

private:
    // Signed m/s along the bike's own forward axis.
    float ForwardSpeed() const;
    float SteerLimit(float kph) const;
    // The nose-down torque in the air; true when it was applied (the front wheel is then not steered).
    bool TiltInTheAir();
    // The share of the top speed, 0 when no top speed is authored.
    float SpeedFactor() const;
    void CalculateRevs();
    void GearChanging();

    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<MotorbikeAnimator> motorbikeAnimator;
    bool aiOptimized = false;
    float handbreakInput = 0.0f;
    float revs = 0.0f;
    int m_GearNum = 0;
    float m_GearFactor = 0.0f;
    float lastVerticalInput = 0.0f;
    bool reverse = false;
    bool animated = true;
    DurationTimer finishAnimatorTimer;
    DurationTimer paralyzeTimer;
};

}  // namespace App::SpecialVehicles

#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/health/IParalyzable.h"
#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/IResetable.h"
#include "platform/core/Component.h"
#include "vehicles/VehicleInterfaces.h"
#include "vehicles/car/CarDriveType.h"

namespace Engine {
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace App::Vehicles {

class WheelEffects;

// The drive of every road car: turns steering, throttle, foot-brake and handbrake commands into wheel torques
// and steer angles, runs virtual gears for the engine's revs, caps the top speed, presses the car onto the
// road with down force, limits wheel spin and carries the velocity round a turn. It also puts the visible
// wheels where the wheel colliders are. The player's input, the AI, the engine audio, the skid effects and
// the parked-car stopper reach it only through the vehicle interfaces.
//
// Wheel lists: 0 and 1 are the steered front wheels, 2 and 3 the rear wheels the handbrake locks; any
// further entries are extra wheels. The meshes and effects follow the same order.
class CarController : public Engine::Behaviour,
                      public IVehicleController,
                      public IVehicleAnimator,
                      public ISoundableCar,
                      public IHandbrakeVehicle,
                      public IParalyzable,
                      public IResetable {
public:
    static constexpr float MetresPerSecondToMph = 2.2369363f;
    static constexpr float MetresPerSecondToKph = 3.6f;

    // Authored settings.
    CarDriveType m_CarDriveType = CarDriveType::FourWheelDrive;
    std::vector<Engine::Ref<Engine::WheelCollider>> m_WheelColliders;
    std::vector<Engine::Ref<Engine::GameObject>> m_WheelMeshes;
    std::vector<Engine::Ref<Vehicles::WheelEffects>> m_WheelEffects;
    glm::vec3 m_CentreOfMassOffset{0.0f};
    float m_MaximumSteerAngle = 0.0f;
    float m_SteerHelper = 0.0f;     // 0..1: share of a heading change passed on to the velocity
    float m_TractionControl = 0.0f; // 0..1
    float m_FullTorqueOverAllWheels = 0.0f;
    float m_ReverseTorque = 0.0f;
    // Replaced by the largest float when the car starts, so that the handbrake locks the rear wheels.
    float m_MaxHandbrakeTorque = 0.0f;
    float m_Downforce = 100.0f;  // per m/s of speed
    SpeedType m_SpeedType = SpeedType::MPH;
    float m_Topspeed = 200.0f;   // in m_SpeedType
    int NoOfGears = 5;
    float m_RevRangeBoundary = 1.0f;
    float m_SlipLimit = 0.0f;    // forward slip, m/s, above which the traction control cuts torque
    float m_BrakeTorque = 0.0f;  // at full foot brake

    void OnCreate() override;
    void Start() override;

    // IVehicleController.
    void Move(float steering, float accel, float footbrake, float handbrake) override;
    void SetOptimizedForAI(bool value) override { optimizedForAI = value; }
    void UpdateOldRotation() override;
    void SteerHelper() override;
    bool MoveEachFrame() override { return false; }

    // IVehicleAnimator.
    void Animate(float deltaTime) override;
    bool Animated() const override { return animated; }
    void SetAnimated(bool value) override;

    // ISoundableCar, IHandbrakeVehicle.
    float GetRevs() const override { return revs; }
    float GetAccelerationInput() const override { return accelInput; }
    float HandbreakInput() const override { return handbrakeInput; }

    // IParalyzable, IResetable: while paralysed every command becomes a full handbrake.
    void Paralyze(float duration) override;
    void Paralyse(float duration) { Paralyze(duration); }
    void ResetStates() override;

    void SetNewSpeed(float newSpeed) { m_Topspeed = newSpeed; }

    bool OptimizedForAI() const { return optimizedForAI; }
    float BrakeInput() const { return brakeInput; }
    float Revs() const { return revs; }
    float AccelInput() const { return accelInput; }
    int CurrentGear() const { return m_GearNum; }
    const std::vector<Engine::Ref<Vehicles::WheelEffects>>& WheelEffects() const { return m_WheelEffects; }
    const std::vector<Engine::Ref<Engine::WheelCollider>>& WheelColliders() const { return m_WheelColliders; }
    float CurrentSteerAngle() const { return m_SteerAngle; }
    // Miles per hour whatever unit the top speed is authored in.
    float CurrentSpeed() const;
    float MaxSpeed() const { return m_Topspeed; }
    float MaxSteer() const { return m_MaximumSteerAngle; }
    float CurrentTorque() const { return m_CurrentTorque; }

private:
    Engine::WheelCollider* Wheel(std::size_t index) const;
    float Yaw() const;
    float ForwardSpeed() const;
    // Metres per second to the unit of m_Topspeed; 0 for an unknown unit, which caps nothing.
    float TopSpeedUnitFactor() const;
    // Share of the top speed the car runs at, both in the top speed's unit.
    float SpeedRatio() const;
    bool IsDriven(std::size_t wheel) const;

    void ApplyDrive(float accel, float footbrake);
    void CapSpeed();
    void CalculateRevs();
    void GearChanging();
    void AddDownForce();
    void TractionControl();

    float m_SteerAngle = 0.0f;
    int m_GearNum = 0;
    float m_GearFactor = 0.0f;
    float m_OldRotation = 0.0f;
    float m_CurrentTorque = 0.0f;
    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    bool animated = true;
    std::vector<glm::vec3> initialWheelPositions;
    std::vector<glm::quat> initialWheelRotations;
    DurationTimer paralyzeTimer{false};

    float brakeInput = 0.0f;
    float handbrakeInput = 0.0f;
    float revs = 0.0f;
    float accelInput = 0.0f;
    bool optimizedForAI = false;
};

}  // namespace App::Vehicles

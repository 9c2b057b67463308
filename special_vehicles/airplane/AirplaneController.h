#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/rendering/Bounds.h"
#include "special_vehicles/airplane/IAirplaneController.h"

namespace Engine {
class Rigidbody;
}  // namespace Engine

namespace App {
class Health;
class VehiclePrefabId;
namespace AI {
class SpawnPoint;
}
}  // namespace App

namespace App::Vehicles::Airplane {

class AirplaneAudio;
class AirplaneWheel;

// The physics of a player-flyable airplane: four control inputs and the air brakes become engine force, lift,
// drag and torques on its body; on its wheels it taxis, turns and backs up. Contacts at speed cost its own
// health; it notices when it is stuck; it keeps the spawn pose that respawns return to. It does nothing by
// itself: the player's input calls Move once per physics step while its manager has it switched on.
class AirplaneController : public Engine::Behaviour, public IAirplaneController {
public:
    static constexpr float MIN_VELOCITY = 0.1f;
    static constexpr float CRASH_DAMAGE_INTERVAL = 1.0f;
    static constexpr float IS_STUCKED_CHECK_INTERVAL = 0.5f;

    // Settings; those marked per unit of mass are multiplied by the body's mass taken at initialisation.
    float m_MaxEnginePower = 40.0f;  // per unit of mass
    float m_Lift = 0.002f;           // per unit of mass
    float m_ZeroLiftSpeed = 300.0f;
    float m_RollEffect = 1.0f;        // per unit of mass
    float m_PitchEffect = 1.0f;       // per unit of mass
    float m_YawEffect = 0.2f;         // per unit of mass
    float m_BankedTurnEffect = 0.5f;  // per unit of mass
    float m_AerodynamicEffect = 0.02f;
    float m_AutoTurnPitch = 0.5f;
    float m_AutoRollLevel = 0.2f;
    float m_AutoPitchLevel = 0.2f;
    float m_AirBrakesEffect = 3.0f;
    float m_ThrottleChangeSpeed = 0.3f;
    float m_DragIncreaseFactor = 0.001f;
    // Optional: its local position becomes the body's centre of mass.
    Engine::Ref<Engine::Transform> m_CenterOfMass;
    float minCrashSpeed = 20.0f;
    // Share of the maximum health a contact costs at forward speed 100.
    float maxCrashDamage = 0.25f;
    // The airplane's box in its own frame.
    Engine::Bounds airplaneBounds;
    // Degrees per second on the ground at full yaw input.
    float groundRotationSpeed = 5.0f;

    // Raised when the airplane's object is destroyed.
    Engine::Event<AirplaneController&> Destroyed;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnDestroy() override;

    // Once per airplane; enableDistanceDestroy lets the spawner destroy it when it is far away.
    void Initialize(bool enableDistanceDestroy);
    void Spawn(const AI::SpawnPoint& spawnPoint);
    // Back to the spawn pose, at rest, engine off; isRepair also restores its full health.
    void Respawn(bool isRepair);
    void SetIsActive(bool isActive);
    // One physics step of flight.
    void Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes);
    bool GetIsStucked() const;
    // Every wheel grounded (true without wheels).
    bool IsOnWheels() const;

    // IAirplaneController.
    bool IsActive() const override { return isActive; }
    float EnginePower() const override { return enginePower; }
    float MaxEnginePower() const override;
    float ForwardSpeed() const override { return forwardSpeed; }
    float Throttle() const override { return throttle; }

    float RollInput() const { return rollInput; }
    float PitchInput() const { return pitchInput; }
    float YawInput() const { return yawInput; }
    float ThrottleInput() const { return throttleInput; }
    bool AirBrakes() const { return airBrakes; }
    // Radians.
    float RollAngle() const { return rollAngle; }
    float PitchAngle() const { return pitchAngle; }
    bool IsStucked() const { return isStucked; }
    bool EnableDistanceDestroy() const { return enableDistanceDestroy; }
    void SetEnableDistanceDestroy(bool value) { enableDistanceDestroy = value; }
    const Engine::Bounds& Bounds() const { return airplaneBounds; }
    VehiclePrefabId* ID() const;
    bool Initialized() const { return initialized; }
    glm::vec3 SpawnPosition() const { return spawnPosition; }
    glm::quat SpawnRotation() const { return spawnRotation; }

private:
    void CalculateRollAndPitchAngles();
    void AutoLevel();
    void CalculateForwardSpeed();
    void ControlThrottle();
    void CalculateDrag();
    void CaluclateAerodynamicEffect();
    void CalculateLinearForces();
    void CalculateTorque();
    void HandleGround(float yaw, float throttleArgument);
    bool OnGround() const;
    void CheckStuck();
    // The other side of a contact is one of the people or street vehicles that a crash spares.
    static bool IsSparedByCrash(const Engine::Collision& collision);
    bool IsWheelCollider(const Engine::Collider* collider) const;
    Engine::Routine InitializeAfterFirstFrame();

    float rollInput = 0.0f, pitchInput = 0.0f, yawInput = 0.0f, throttleInput = 0.0f;
    bool airBrakes = false;
    float throttle = 0.0f;
    float enginePower = 0.0f;
    float forwardSpeed = 0.0f;
    float rollAngle = 0.0f, pitchAngle = 0.0f;
    bool isStucked = false;
    bool enableDistanceDestroy = false;
    bool isActive = false;
    bool initialized = false;

    float originalDrag = 0.0f, originalAngularDrag = 0.0f, mass = 1.0f;
    float aeroFactor = 0.0f;
    float bankedTurnAmount = 0.0f;
    int groundMask = 0;
    DurationTimer stuckCheckTimer{true};
    DurationTimer crashDamageTimer;
    std::vector<Engine::Ref<AirplaneWheel>> wheels;
    glm::vec3 spawnPosition{0.0f};
    glm::quat spawnRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Health> health;
    Engine::Ref<Engine::Rigidbody> body;
    Engine::Ref<AirplaneAudio> audio;
    mutable Engine::Ref<VehiclePrefabId> prefabId;
};

}  // namespace App::Vehicles::Airplane

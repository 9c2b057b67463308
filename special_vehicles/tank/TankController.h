#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Rigidbody;
class WheelCollider;
}  // namespace Engine
namespace App::SpecialVehicles {
class TankManager;
}

namespace App::Vehicles::Tank {

// The tracked drive of the player's tank and the track animation of every tank. Each physics step of Move sets
// the motor and brake torques of both tracks' wheel colliders, turns the tank about its up axis by a velocity
// change (its tracks cannot steer), plays the engine and spins the visual wheels. An AI tank is moved by its
// navigation agent and only feeds MoveAI, for the animation and the sound. Switched on and off by enabling the
// component: off, every track wheel holds the parking brake.
class TankController : public Engine::Behaviour {
public:
    // Speeds in km/h, torques in the physics engine's units.
    Engine::Ref<Engine::Transform> leftWheelCollidersParent;
    Engine::Ref<Engine::Transform> rightWheelCollidersParent;
    // Driven like the track wheels, but never counted as ground contact.
    Engine::Ref<Engine::WheelCollider> leftIdlerWheel;
    Engine::Ref<Engine::WheelCollider> rightIdlerWheel;
    float maxMotorTorque = 1000.0f;
    float maxBrakeTorque = 500.0f;
    float maxSpeed = 80.0f;
    float maxBackwardSpeed = 20.0f;
    float autoBrakeSpeed = 5.0f;
    // Gives the wheel perimeter.
    Engine::Ref<Engine::WheelCollider> referenceWheel;
    float wheelRotationRatio = 1.0f;
    float asymetricSpeedDistance = 15.0f;
    // Turning rate at standstill and at maxSpeed.
    float steerSpeed = 0.7f;
    float minimalSteerSpeed = 0.2f;
    Engine::Ref<Engine::Transform> centerOfMass;
    glm::vec3 innertiaTensor{1.0f};
    Engine::Ref<Engine::AudioSource> m_MovementAudio;
    std::shared_ptr<Engine::AudioClip> m_EngineIdling;
    std::shared_ptr<Engine::AudioClip> m_EngineDriving;
    float m_PitchRange = 0.2f;
    float m_OriginalPitch = 1.6f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // One physics step of the player's drive: v throttle and h steering, each -1 to 1.
    void Move(float v, float h);
    // One step of animation and sound of an AI tank: v the agent's speed in m/s, h its turning value.
    void MoveAI(float v, float h);

    glm::quat LeftWheelRotation() const { return leftWheelRotation; }
    glm::quat RightWheelRotation() const { return rightWheelRotation; }
    float LeftWheelRotationSpeed() const { return leftWheelRotationSpeed; }
    float RightWheelRotationSpeed() const { return rightWheelRotationSpeed; }

private:
    struct TrackStep {
        float v;
        float speed;
        float expectedRpm;
    };

    // km/h along the tank's own forward axis, negative when reversing.
    float ForwardSpeed() const;
    void BrakaAllWheels(float torque);
    // Sets one wheel's torques for this step; true when it touches the ground.
    bool DriveWheel(Engine::WheelCollider& wheel, const TrackStep& step) const;
    int DriveTrack(const std::vector<Engine::Ref<Engine::WheelCollider>>& wheels, const TrackStep& step) const;
    void Turn(int leftGrounded, int rightGrounded, float h, float t);
    // 1 at standstill, 0 at maxSpeed: the blend of the turning rate and of the tracks' spin difference.
    float SpeedShare(float speed) const;
    void AnimateTracks(float speed, float h, float t);
    void PlayEngine(float v, float h);

    Engine::Ref<SpecialVehicles::TankManager> tankManager;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    std::vector<Engine::Ref<Engine::WheelCollider>> leftWheelColliders;
    std::vector<Engine::Ref<Engine::WheelCollider>> rightWheelColliders;
    float wheelPerimeter = 0.0f;
    glm::quat leftWheelRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat rightWheelRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float leftWheelRotationSpeed = 0.0f;
    float rightWheelRotationSpeed = 0.0f;
};

}  // namespace App::Vehicles::Tank

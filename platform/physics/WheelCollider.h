#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/JointTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

namespace Engine {

// A wheel on the body above it, simulated by a ray cast down the object's -y axis from the wheel's centre at
// full compression. It carries no shape of its own: the chassis needs its own colliders. The ray honours the
// collision matrix row of the wheel's layer and passes over triggers and the colliders of its own body.
// Motor and brake torques persist until changed; a brake torque as large as a float can be locks the wheel.
// A radius of 0.001 or less takes the wheel out of the simulation (no contact, no forces).
class WheelCollider final : public Collider {
public:
    glm::vec3 Center() const { return center; }
    void SetCenter(const glm::vec3& value) { center = value; }
    float Radius() const { return radius; }
    void SetRadius(float value);
    float SuspensionDistance() const { return suspensionDistance; }
    void SetSuspensionDistance(float value);
    JointSpring SuspensionSpring() const { return suspensionSpring; }
    void SetSuspensionSpring(const JointSpring& value);
    float Mass() const { return mass; }
    void SetMass(float value);
    WheelFrictionCurve ForwardFriction() const { return forwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& value) { forwardFriction = value; }
    WheelFrictionCurve SidewaysFriction() const { return sidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& value) { sidewaysFriction = value; }

    float MotorTorque() const { return motorTorque; }
    void SetMotorTorque(float value) { motorTorque = value; }
    float BrakeTorque() const { return brakeTorque; }
    void SetBrakeTorque(float value);
    // Degrees about the object's y axis; positive turns toward +x.
    float SteerAngle() const { return steerAngle; }
    void SetSteerAngle(float degrees) { steerAngle = degrees; }

    float Rpm() const;
    bool IsGrounded() const { return grounded; }
    // False, with a zero normal and zero slips, when the wheel does not touch the ground.
    bool GetGroundHit(WheelHit& hit) const;
    // Centre of the wheel on its suspension and its rotation with steering and spin.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;

    ColliderShape Shape() const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // One fixed step of suspension, tyre and spin, adding its forces to the body it rides on (shared by that
    // many wheels); run by the physics world.
    void Simulate(float dt, Rigidbody& body, int wheelsOnBody);

private:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
    float mass = 20.0f;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;

    float angularVelocity = 0.0f;  // radians per second
    float spin = 0.0f;             // radians
    float compression = 0.0f;      // metres from full extension
    bool grounded = false;
    WheelHit hit;
    Ref<Collider> hitCollider;
};

}  // namespace Engine

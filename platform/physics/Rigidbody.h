#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace Engine {

// Discrete bodies are tested where each step leaves them; continuous ones are swept along their motion, so
// that fast small bodies do not pass through thin walls.
enum class CollisionDetectionMode { Discrete, Continuous };

namespace PhysicsDetail {
struct BodyEntry;
class State;
}

// A simulated body. Its colliders are those of its object and of the children without a body of their own.
// Drag is applied by this layer as v *= 1 / (1 + drag * dt) per fixed step, so values far above 1 damp
// strongly without ever reversing the motion.
class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float Mass() const { return mass; }
    // More than zero.
    void SetMass(float value);
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints Constraints() const { return constraints; }
    void SetConstraints(RigidbodyConstraints value);
    CollisionDetectionMode CollisionDetection() const { return collisionDetection; }
    void SetCollisionDetection(CollisionDetectionMode value);
    // Radians per second.
    float MaxAngularVelocity() const { return maxAngularVelocity; }
    void SetMaxAngularVelocity(float value);

    // Centre of mass in the object's own space: the volume-weighted centre of the colliders unless set.
    glm::vec3 CenterOfMass() const;
    void SetCenterOfMass(const glm::vec3& value);
    void ResetCenterOfMass();
    glm::vec3 WorldCenterOfMass() const;
    // Diagonal of the inertia tensor about the centre of mass: computed from the colliders unless set.
    glm::vec3 InertiaTensor() const;
    void SetInertiaTensor(const glm::vec3& value);
    void ResetInertiaTensor();

    // Pose of the body as the simulation holds it.
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& value);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& value);
    // The same in the object's own axes.
    glm::vec3 LocalVelocity() const;
    void SetLocalVelocity(const glm::vec3& value);
    glm::vec3 LocalAngularVelocity() const;
    void SetLocalAngularVelocity(const glm::vec3& value);
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;
    glm::vec3 GetRelativePointVelocity(const glm::vec3& localPoint) const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Moves the body to the pose during the next fixed step; a kinematic body carries what it pushes.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // Pushes away from the centre, shifted down by the upwards modifier, with a force that falls off linearly
    // from full at the centre to zero at the radius (radius 0: no falloff). Bodies whose centre of mass lies
    // beyond the radius are untouched.
    void AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsDetail::State;
    friend class PhysicsWorld;
    friend class Joint;
    friend class WheelCollider;
    friend class CharacterMotor;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7.0f;
    CollisionDetectionMode collisionDetection = CollisionDetectionMode::Discrete;
    std::optional<glm::vec3> centerOfMass;
    std::optional<glm::vec3> inertiaTensor;
    PhysicsDetail::BodyEntry* body = nullptr;
};

}  // namespace Engine

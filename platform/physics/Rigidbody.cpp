/*
 * Holds a body's settings and relays them to its simulation entry, `body`, which is null while the
 * object is not simulated. Without an entry, settings are still kept for later, poses come from
 * the Transform, velocities read as zero, and forces, velocity changes and move targets are
 * dropped. With one, changed settings are stored first and then, where the solver needs them,
 * reapplied through the state that owns the entry. Pose reads call CatchUp before touching the
 * Bullet transform, and the force methods build on those reads.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsState.h"

namespace Engine {

using namespace PhysicsDetail;

// Copies settings only. `body` keeps its null default, so the copy never shares the original's
// simulation entry, and the current velocity and pending move targets are not carried over.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      constraints(other.constraints),
      maxAngularVelocity(other.maxAngularVelocity),
      collisionDetection(other.collisionDetection),
      centerOfMass(other.centerOfMass),
      inertiaTensor(other.inertiaTensor) {}

// Unregisters through the entry's own state instead of World::Current(), so it does not depend on
// which world is current at destruction.
Rigidbody::~Rigidbody() {
    if (body) body->state->RemoveBody(*this);
}

void Rigidbody::OnEnable() { World::Current().Module<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() { World::Current().Module<PhysicsWorld>().RemoveBody(*this); }

namespace {
void RequireNonNegative(float value, const char* what) {
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected along
    // with negative values.
    if (!(value >= 0.0f)) throw std::invalid_argument(std::string("A rigid body's ") + what + " cannot be negative.");
}
}  // namespace

void Rigidbody::SetMass(float value) {
    if (!(value > 0.0f)) throw std::invalid_argument("A rigid body's mass must be more than zero.");
    mass = value;
    if (body) body->state->UpdateMass(*body);
}

// Only stored, with no push to the entry. At drag 5 and a step of 0.02 s, the damping factor is 1
// / (1 + 0.1), about 0.91 per step.
void Rigidbody::SetDrag(float value) {
    RequireNonNegative(value, "drag");
    drag = value;
}

void Rigidbody::SetAngularDrag(float value) {
    RequireNonNegative(value, "angular drag");
    angularDrag = value;
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (body) body->state->ApplyBodySettings(*body);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    if (body) body->state->ApplyBodySettings(*body);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints = value;
    if (body) body->state->ApplyBodySettings(*body);
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode value) {
    collisionDetection = value;
    if (body) body->state->UpdateMass(*body);
}

void Rigidbody::SetMaxAngularVelocity(float value) {
    RequireNonNegative(value, "maximum angular velocity");
    maxAngularVelocity = value;
}

// A simulated body answers with the centre in use, which may come from its colliders; otherwise
// the result is the explicit override, or zero if none was set.
glm::vec3 Rigidbody::CenterOfMass() const {
    if (body) return body->centerOfMass;
    return centerOfMass.value_or(glm::vec3(0.0f));
}

void Rigidbody::SetCenterOfMass(const glm::vec3& value) {
    centerOfMass = value;
    if (body) body->state->UpdateMass(*body);
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMass.reset();
    if (body) body->state->UpdateMass(*body);
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    if (!body) return Transform().TransformPoint(CenterOfMass());
    body->state->CatchUp(*body);
    // Bullet places a body's origin at its centre of mass, so the origin is already the answer.
    return ToGlm(body->object->getWorldTransform().getOrigin());
}

// The solver's inertia is read only for a non-kinematic body. In the other cases a zero result
// means that no override was set.
glm::vec3 Rigidbody::InertiaTensor() const {
    if (body && !isKinematic) return ToGlm(body->Rigid()->getLocalInertia());
    return inertiaTensor.value_or(glm::vec3(0.0f));
}

void Rigidbody::SetInertiaTensor(const glm::vec3& value) {
    if (value.x < 0.0f || value.y < 0.0f || value.z < 0.0f)
        throw std::invalid_argument("A rigid body's inertia tensor cannot be negative.");
    inertiaTensor = value;
    if (body) body->state->UpdateMass(*body);
}

void Rigidbody::ResetInertiaTensor() {
    inertiaTensor.reset();
    if (body) body->state->UpdateMass(*body);
}

glm::vec3 Rigidbody::Position() const {
    if (!body) return Transform().Position();
    body->state->CatchUp(*body);
    const btTransform& pose = body->object->getWorldTransform();
    glm::quat rotation = ToGlm(pose.getRotation());
    // Steps back from the centre of mass to the object's origin. With the Bullet origin at (0, 5,
    // 0), a local centre of (0, 1, 0) and a turn of +90 degrees about z, the rotated centre is
    // (-1, 0, 0) and the result (1, 5, 0).
    return ToGlm(pose.getOrigin()) - rotation * body->centerOfMass;
}

glm::quat Rigidbody::Rotation() const {
    if (!body) return Transform().Rotation();
    body->state->CatchUp(*body);
    return ToGlm(body->object->getWorldTransform().getRotation());
}

glm::vec3 Rigidbody::Velocity() const { return body ? ToGlm(body->Rigid()->getLinearVelocity()) : glm::vec3(0.0f); }

void Rigidbody::SetVelocity(const glm::vec3& value) {
    if (!body) return;
    body->Rigid()->setLinearVelocity(ToBt(value));
    // A zero velocity does not wake the body, so stopping a sleeping one leaves it asleep.
    if (glm::dot(value, value) > 0.0f) body->object->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return body ? ToGlm(body->Rigid()->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    if (!body) return;
    glm::vec3 limited = value;
    float length = glm::length(value);
    // Shortens the vector but keeps its axis: (0, 10, 0) with a limit of 7 is scaled by 0.7 to (0,
    // 7, 0). The limit cannot be negative, so the length is above zero whenever this divides.
    if (length > maxAngularVelocity) limited *= maxAngularVelocity / length;
    body->Rigid()->setAngularVelocity(ToBt(limited));
    if (glm::dot(value, value) > 0.0f) body->object->activate(true);
}

// The conjugate of a unit quaternion is its inverse, which turns world axes into the body's own.
glm::vec3 Rigidbody::LocalVelocity() const { return glm::conjugate(Rotation()) * Velocity(); }
void Rigidbody::SetLocalVelocity(const glm::vec3& value) { SetVelocity(Rotation() * value); }
glm::vec3 Rigidbody::LocalAngularVelocity() const { return glm::conjugate(Rotation()) * AngularVelocity(); }
void Rigidbody::SetLocalAngularVelocity(const glm::vec3& value) { SetAngularVelocity(Rotation() * value); }

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (!body) return glm::vec3(0.0f);
    // Adds the spin's share at that point: an angular velocity of (0, 2, 0) and an arm of (3, 0,
    // 0) contribute (0, 0, -6).
    return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

glm::vec3 Rigidbody::GetRelativePointVelocity(const glm::vec3& localPoint) const {
    return GetPointVelocity(Transform().TransformPoint(localPoint));
}

bool Rigidbody::IsSleeping() const { return body && body->object->getActivationState() == ISLAND_SLEEPING; }

// Velocities are cleared first, so that a sleeping body reports no motion and does not resume its
// old one when woken.
void Rigidbody::Sleep() {
    if (!body || isKinematic) return;
    body->Rigid()->setLinearVelocity(btVector3(0, 0, 0));
    body->Rigid()->setAngularVelocity(btVector3(0, 0, 0));
    body->object->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body) body->object->activate(true);
}

// Only records the target; a second call before it is consumed replaces the first.
void Rigidbody::MovePosition(const glm::vec3& position) {
    if (body) body->movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (body) body->moveRotation = glm::normalize(rotation);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!body || isKinematic) return;
    btRigidBody* rb = body->Rigid();
    rb->activate(true);
    switch (mode) {
        case ForceMode::Force: rb->applyCentralForce(ToBt(force)); break;
        // Bullet divides by mass, so multiplying here cancels it: with mass 4, an acceleration of
        // 3 becomes a force of 12 and yields 3 again.
        case ForceMode::Acceleration: rb->applyCentralForce(ToBt(force * mass)); break;
        case ForceMode::Impulse: rb->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: rb->applyCentralImpulse(ToBt(force * mass)); break;
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!body || isKinematic) return;
    btRigidBody* rb = body->Rigid();
    rb->activate(true);
    // Accelerations and velocity changes go through the world inertia, so that they read the same for any body.
    auto throughInertia = [&](const glm::vec3& v) {
        btMatrix3x3 inverse = rb->getInvInertiaTensorWorld();
        // A singular inverse inertia, as when an axis cannot turn, has no inverse, so the torque
        // becomes zero on all axes.
        if (inverse.determinant() == 0.0f) return btVector3(0, 0, 0);
        return inverse.inverse() * ToBt(v);
    };
    switch (mode) {
        case ForceMode::Force: rb->applyTorque(ToBt(torque)); break;
        case ForceMode::Acceleration: rb->applyTorque(throughInertia(torque)); break;
        case ForceMode::Impulse: rb->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange: rb->applyTorqueImpulse(throughInertia(torque)); break;
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) { AddTorque(Rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (!body || isKinematic) return;
    btRigidBody* rb = body->Rigid();
    rb->activate(true);
    // Bullet expects the arm relative to the centre of mass, in world axes. Scaling by mass below
    // makes only the linear part independent of the body; the resulting spin still depends on its
    // inertia.
    btVector3 arm = ToBt(worldPoint - WorldCenterOfMass());
    switch (mode) {
        case ForceMode::Force: rb->applyForce(ToBt(force), arm); break;
        case ForceMode::Acceleration: rb->applyForce(ToBt(force * mass), arm); break;
        case ForceMode::Impulse: rb->applyImpulse(ToBt(force), arm); break;
        case ForceMode::VelocityChange: rb->applyImpulse(ToBt(force * mass), arm); break;
    }
}

// Falloff uses the distance to the real centre, direction the lowered one. Force 100, radius 10,
// centre at zero, target (4, 0, 0) and modifier 3 give falloff 0.6 and direction (0.8, 0.6, 0),
// hence (48, 36, 0).
void Rigidbody::AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!body || isKinematic) return;
    glm::vec3 target = WorldCenterOfMass();
    float distance = glm::length(target - center);
    if (radius > 0.0f && distance > radius) return;
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    glm::vec3 origin = center - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 away = target - origin;
    float length = glm::length(away);
    // With the target on the shifted origin there is no direction to push in, and normalising
    // would divide by almost zero.
    if (length < 1e-6f) return;
    AddForce(away / length * (force * falloff), mode);
}

}  // namespace Engine

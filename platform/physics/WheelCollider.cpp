/*
 * Simulates a wheel as a ray cast from its centre: the hit distance gives the suspension load, the
 * load scales the tyre's grip, and both are applied to the body as forces. Enabling registers the
 * wheel with the physics world and disabling removes it. Compression, angular velocity and spin
 * carry over from step to step, while the contact data is rebuilt in each Simulate and read
 * through GetGroundHit.
 */
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsState.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {
constexpr float Pi = 3.14159265f;
constexpr float OutRadius = 0.001f;

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
}  // namespace

void WheelCollider::SetRadius(float value) {
    if (value < 0.0f) throw std::invalid_argument("A wheel's radius cannot be negative.");
    radius = value;
}

void WheelCollider::SetSuspensionDistance(float value) {
    if (value < 0.0f) throw std::invalid_argument("A wheel's suspension distance cannot be negative.");
    suspensionDistance = value;
}

void WheelCollider::SetSuspensionSpring(const JointSpring& value) {
    if (value.spring < 0.0f || value.damper < 0.0f)
        throw std::invalid_argument("A wheel's suspension spring and damper cannot be negative.");
    suspensionSpring = value;
}

void WheelCollider::SetMass(float value) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(value > 0.0f)) throw std::invalid_argument("A wheel's mass must be more than zero.");
    mass = value;
}

void WheelCollider::SetBrakeTorque(float value) {
    if (value < 0.0f) throw std::invalid_argument("A wheel's brake torque cannot be negative.");
    brakeTorque = value;
}

// Converts radians per second: 10 gives about 95.5 turns per minute.
float WheelCollider::Rpm() const { return angularVelocity * 60.0f / (2.0f * Pi); }

// Overwrites out even when it returns false. The collider is looked up through the reference at
// the time of the call, and the result is false if that yields null.
bool WheelCollider::GetGroundHit(WheelHit& out) const {
    out = hit;
    out.collider = hitCollider.Get();
    return grounded && out.collider;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Engine::Transform& t = Transform();
    // At zero compression the wheel hangs the whole suspension distance below its centre point; at
    // full compression it sits on it.
    position = t.TransformPoint(center) - t.Up() * (suspensionDistance - compression);
    rotation = t.Rotation() * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0)) *
               glm::angleAxis(spin, glm::vec3(1, 0, 0));
}

ColliderShape WheelCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

void WheelCollider::OnEnable() { World::Current().Module<PhysicsWorld>().AddWheel(*this); }

void WheelCollider::OnTransformParentChanged() { World::Current().Module<PhysicsWorld>().WheelReparented(); }

void WheelCollider::OnDisable() {
    World::Current().Module<PhysicsWorld>().RemoveWheel(*this);
    // Dropping the contact also makes the next Simulate treat the wheel as landing afresh.
    grounded = false;
    hit = {};
    hitCollider = nullptr;
}

void WheelCollider::Simulate(float dt, Rigidbody& body, int wheelsOnBody) {
    // Must be read before the reset below, which leaves every early return with no contact.
    const bool wasGrounded = grounded;
    grounded = false;
    hit = {};
    hitCollider = nullptr;
    // A solid disc about its axle: mass 20 and radius 0.5 give 2.5.
    float inertia = 0.5f * mass * std::max(radius, OutRadius) * std::max(radius, OutRadius);
    // Free spin (in the air), or the spin the ground leaves after the implicit solve below.
    auto turnFreely = [&](float effectiveInertia, float drive) {
        float free = (inertia * angularVelocity + dt * drive) / effectiveInertia;
        float braking = brakeTorque * dt / effectiveInertia;
        // Brakes can stop the wheel but not reverse it: a free speed of 5 with braking 3 leaves 2,
        // while 2 with braking 3 leaves 0.
        angularVelocity = braking >= std::abs(free) ? 0.0f : free - Sign(free) * braking;
    };
    if (radius <= OutRadius || !body.body) {
        compression = 0.0f;
        return;
    }
    State& state = *body.body->state;
    const Engine::Transform& t = Transform();
    glm::vec3 up = t.Up();
    glm::vec3 top = t.TransformPoint(center);

    QueryFilter filter;
    filter.layerMask = static_cast<int>(state.layerCollides[static_cast<std::size_t>(GameObject().Layer())]);
    filter.triggers = false;
    filter.skip = body.body;
    std::vector<RaycastHit> hits;
    // The ray reaches the bottom of the fully extended wheel: 0.3 of suspension plus a radius of
    // 0.5 is 0.8.
    QueryRay(state, top, -up, suspensionDistance + radius, filter, false, hits);
    if (hits.empty()) {
        compression = 0.0f;
        turnFreely(inertia, motorTorque);
        // Keeping the angle within one turn preserves float precision on long drives.
        spin = std::fmod(spin + angularVelocity * dt, 2.0f * Pi);
        return;
    }
    // The forces below skip a sleeping body, so a driven wheel has to wake it first.
    if (motorTorque != 0.0f) body.WakeUp();
    const RaycastHit& ground = hits.front();
    // A hit at 0.6 with radius 0.5 leaves an extension of 0.1, so 0.2 of a 0.3 suspension is
    // compressed. Hits nearer than the radius count as full compression.
    float extension = std::clamp(ground.distance - radius, 0.0f, suspensionDistance);
    float newCompression = suspensionDistance - extension;
    // A wheel that was in the air (or has just been placed) hung fully extended: measuring its first
    // compression over one step would read a vehicle set down on its wheels as a violent landing. It takes the
    // speed at which the body approaches the ground instead.
    float compressionSpeed = (newCompression - compression) / dt;
    if (!wasGrounded) {
        glm::vec3 approach = body.GetPointVelocity(top);
        if (ground.rigidbody && ground.rigidbody != &body) approach -= ground.rigidbody->GetPointVelocity(ground.point);
        compressionSpeed = std::max(0.0f, -glm::dot(approach, up));
    }
    compression = newCompression;
    float restExtension = suspensionSpring.targetPosition * suspensionDistance;
    // With rest extension 0.15, extension 0.1 and spring 35000 the spring part is 1750. The floor
    // at zero lets the suspension push but never pull the body down.
    float load = std::max(0.0f, suspensionSpring.spring * (restExtension - extension) + suspensionSpring.damper * compressionSpeed);

    glm::vec3 normal = ground.normal;
    glm::quat steering = t.Rotation() * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0));
    glm::vec3 forward = steering * glm::vec3(0, 0, 1);
    // Flattens the heading onto the ground plane; if the wheel points along the normal nothing is
    // left to normalize, hence the fallback.
    forward -= normal * glm::dot(forward, normal);
    if (glm::length(forward) < 1e-5f) forward = t.Forward();
    forward = glm::normalize(forward);
    glm::vec3 sideways = glm::normalize(glm::cross(normal, forward));

    glm::vec3 velocity = body.GetPointVelocity(ground.point);
    Rigidbody* groundBody = ground.rigidbody;
    if (groundBody && groundBody != &body) velocity -= groundBody->GetPointVelocity(ground.point);
    float along = glm::dot(velocity, forward);
    float across = glm::dot(velocity, sideways);

    // The tyre's grip is stiff against the wheel's small inertia: the spin is solved implicitly with the
    // friction's linear slope, then the force is read from the curve at the resulting slip.
    float slope = forwardFriction.extremumSlip > 0.0f
                      ? forwardFriction.extremumValue * forwardFriction.stiffness * load / forwardFriction.extremumSlip
                      : 0.0f;
    // Friction torque grows with slip, so its slope joins the inertia on one side and the ground
    // speed joins the drive on the other. With inertia 2.5, slope 2500, radius 0.5, dt 0.02 and
    // ground speed 10, a still wheel reaches 250 / 15, about 16.7, approaching the rolling speed
    // of 20 without overshooting.
    turnFreely(inertia + dt * slope * radius * radius, motorTorque + slope * radius * along);
    // Both slips are speeds, not ratios; positive means the tread outruns the ground and pushes
    // the body forward.
    float forwardSlip = angularVelocity * radius - along;
    float sidewaysSlip = across;
    // No more force than stops this wheel's share of the body within the step.
    float share = body.Mass() / static_cast<float>(std::max(wheelsOnBody, 1));
    // A share of 300 with slip 0.1 and dt 0.02 caps the force at 1500, whatever the curve allows.
    float longitudinal = Sign(forwardSlip) * std::min(forwardFriction.Evaluate(forwardSlip) * load,
                                                      share * std::abs(forwardSlip) / dt);
    float lateral = -Sign(sidewaysSlip) * std::min(sidewaysFriction.Evaluate(sidewaysSlip) * load,
                                                   share * std::abs(sidewaysSlip) / dt);
    glm::vec3 friction = forward * longitudinal + sideways * lateral;
    // Forces go in without waking anything, so that a parked vehicle can fall asleep on its wheels.
    auto push = [&](Rigidbody& target, const glm::vec3& force) {
        if (!target.body || target.IsKinematic() || target.IsSleeping()) return;
        // Bullet takes the point of application relative to the centre of mass.
        target.body->Rigid()->applyForce(ToBt(force), ToBt(ground.point - target.WorldCenterOfMass()));
    };
    push(body, up * load + friction);
    // The ground body receives the opposite force.
    if (groundBody && groundBody != &body) push(*groundBody, -(up * load + friction));

    spin = std::fmod(spin + angularVelocity * dt, 2.0f * Pi);
    grounded = true;
    hitCollider = ground.collider;
    hit.point = ground.point;
    hit.normal = normal;
    hit.forwardDir = forward;
    hit.sidewaysDir = sideways;
    hit.force = load;
    hit.forwardSlip = forwardSlip;
    hit.sidewaysSlip = sidewaysSlip;
}

}  // namespace Engine

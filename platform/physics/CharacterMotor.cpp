/*
 * Drives a capsule body by setting its horizontal velocity in each physics step. FixedUpdate
 * locates the foot, probes the ground below it, tries to climb a low step, and otherwise removes
 * the uphill part of the wish on ground too steep to walk. The probe's result is kept in ground,
 * so grounded queries between steps answer from the last completed probe. The desired velocity
 * persists until it is set again.
 */
#include "platform/physics/CharacterMotor.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/PhysicsState.h"

namespace Engine {

namespace {

const glm::vec3 Up(0.0f, 1.0f, 0.0f);

// Closest hit of a ray that is not on the character's own body.
bool RayPastOwnBody(const glm::vec3& origin, const glm::vec3& direction, float distance, int mask, const Rigidbody& own,
                    RaycastHit& hit) {
    // Takes the first hit on another body, so it relies on the hits being listed nearest first. A
    // hit without a rigidbody also counts as foreign.
    for (const RaycastHit& candidate : Physics::RaycastAll(origin, direction, distance, mask, QueryTriggerInteraction::Ignore))
        if (candidate.rigidbody != &own) {
            hit = candidate;
            return true;
        }
    return false;
}

}  // namespace

void CharacterMotor::ApplyRootMotion(const glm::vec3& deltaPosition, float deltaTime) {
    // Written as a negation so that NaN is turned away along with zero and negative durations; the
    // previous desired velocity then stays in force.
    if (!(deltaTime > 0.0f)) return;
    SetDesiredVelocity(deltaPosition / deltaTime);
}

void CharacterMotor::SetStepHeight(float value) {
    if (value < 0.0f) throw std::invalid_argument("A character's step height cannot be negative.");
    stepHeight = value;
}

void CharacterMotor::Start() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body || !GetComponent<CapsuleCollider>()) {
        Debug::LogError("CharacterMotor of '{0}' needs a Rigidbody and a CapsuleCollider.", GameObject().Name());
        return;
    }
    body->SetConstraints(body->Constraints() | RigidbodyConstraints::FreezeRotation);
}

void CharacterMotor::Feet(const CapsuleCollider& capsule, glm::vec3& feet, glm::vec3& lowerCenter, float& radius) const {
    const Engine::Transform& t = Transform();
    glm::vec3 scale = glm::abs(t.LossyScale());
    radius = capsule.Radius() * std::max(scale.x, scale.z);
    // The half height never drops below the radius, since a capsule cannot be shorter than its two
    // end spheres. Radius 0.5 with height 0.6 gives 0.5, not 0.3, and the lower sphere's centre
    // then coincides with the capsule's.
    float half = std::max(capsule.Height() * scale.y * 0.5f, radius);
    glm::vec3 center = t.TransformPoint(capsule.Center());
    feet = center - Up * half;
    lowerCenter = feet + Up * radius;
}

// Feels for a step with three rays: low ahead for a face, above step height for free space, then
// down for the top. The direction must have unit length, as the distances are in world units.
bool CharacterMotor::TryStepUp(Rigidbody& body, const glm::vec3& feet, float radius, const glm::vec3& direction) {
    int mask = probe.LayerMask();
    float lookAhead = radius + 0.15f;
    RaycastHit low;
    if (!RayPastOwnBody(feet + Up * 0.03f, direction, lookAhead, mask, body, low)) return false;
    // A unit normal's y is the cosine of the slope angle, so a larger y means flatter ground. At a
    // limit of 45 degrees, anything from about 0.707 up is left to ordinary walking.
    if (low.normal.y >= std::cos(glm::radians(probe.SlopeLimit()))) return false;  // a ramp, not a step
    RaycastHit high;
    glm::vec3 above = feet + Up * (stepHeight + 0.02f);
    if (RayPastOwnBody(above, direction, lookAhead, mask, body, high)) return false;  // a wall
    RaycastHit top;
    // Starts 0.05 beyond the face that was hit, so that the downward ray lands on the step's top
    // rather than along its edge.
    glm::vec3 overStep = above + direction * (low.distance + 0.05f);
    if (!RayPastOwnBody(overStep, -Up, stepHeight + 0.02f, mask, body, top)) return false;
    float rise = top.point.y - feet.y;
    if (rise <= 0.001f || rise > stepHeight || top.normal.y < std::cos(glm::radians(probe.SlopeLimit()))) return false;
    // The small extra lift and forward nudge put the foot over the edge. A kerb 0.2 high, within a
    // step height of 0.3, raises the body by 0.21 and moves it 0.02 forward.
    body.MovePosition(body.Position() + Up * (rise + 0.01f) + direction * 0.02f);
    return true;
}

void CharacterMotor::FixedUpdate() {
    Rigidbody* body = GetComponent<Rigidbody>();
    CapsuleCollider* capsule = GetComponent<CapsuleCollider>();
    if (!body || !capsule || !body->body) return;
    // Repeated here because the constraints may have been changed since Start.
    if (!HasConstraint(body->Constraints(), RigidbodyConstraints::FreezeRotation))
        body->SetConstraints(body->Constraints() | RigidbodyConstraints::FreezeRotation);
    // Friction would brake every step of the walk; the motor sets the speed instead.
    body->body->object->setFriction(0.0f);

    glm::vec3 feet, lowerCenter;
    float radius;
    Feet(*capsule, feet, lowerCenter, radius);
    if (!(radius > 0.0f)) return;
    probe.SetRadius(radius * 0.9f);
    // Probe radius and reach add up to the foot's radius plus 0.15 at any size: for radius 0.5
    // they are 0.45 and 0.2.
    probe.SetReach(radius * 0.1f + 0.15f);
    ground = probe.Probe(lowerCenter, body);

    glm::vec3 velocity = body->Velocity();
    glm::vec3 wanted = desiredVelocity;
    // The rounded foot rides onto a kerb's edge, which reads as steep ground: try the step before the slope rule.
    bool stepped = ground.touching && glm::length(wanted) > 1e-3f && TryStepUp(*body, feet, radius, glm::normalize(wanted));
    if (!stepped && ground.touching && !ground.walkable) {
        glm::vec3 downhill(ground.normal.x, 0.0f, ground.normal.z);
        // A nearly vertical normal has no usable horizontal direction, and normalizing a zero
        // vector would yield NaN.
        if (glm::length(downhill) > 1e-4f) {
            downhill = glm::normalize(downhill);
            float uphill = -glm::dot(wanted, downhill);
            // Cancels only the climbing part, so walking along or down the slope still works. With
            // downhill (-1, 0, 0), a wish of (3, 0, 1) becomes (0, 0, 1).
            if (uphill > 0.0f) wanted += downhill * uphill;
        }
    }
    // The vertical speed is passed back as read, which keeps falling under the simulation's
    // control.
    body->SetVelocity(glm::vec3(wanted.x, velocity.y, wanted.z));
}

}  // namespace Engine

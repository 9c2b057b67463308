#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/GroundProbe.h"

namespace Engine {

class CapsuleCollider;
class Rigidbody;

// Moves a humanoid's upright capsule body by velocity: locomotion sets the horizontal velocity (or hands over
// root motion) and the vertical velocity stays the simulation's. On the ground it climbs steps up to the step
// height (kerbs) and does not walk up slopes steeper than the slope limit. Needs a Rigidbody and a
// CapsuleCollider on the same object; it freezes the body's rotation and takes the friction off it, so that
// the ground does not brake the walk.
class CharacterMotor final : public Behaviour {
public:
    glm::vec3 DesiredVelocity() const { return desiredVelocity; }
    // Only the horizontal part is used.
    void SetDesiredVelocity(const glm::vec3& value) { desiredVelocity = glm::vec3(value.x, 0.0f, value.z); }
    // Root motion of one frame: the horizontal displacement over the frame's duration becomes the velocity.
    void ApplyRootMotion(const glm::vec3& deltaPosition, float deltaTime);

    float StepHeight() const { return stepHeight; }
    void SetStepHeight(float value);
    float SlopeLimit() const { return probe.SlopeLimit(); }
    void SetSlopeLimit(float degrees) { probe.SetSlopeLimit(degrees); }
    GroundProbe& Probe() { return probe; }

    bool IsGrounded() const { return ground.walkable; }
    const GroundInfo& Ground() const { return ground; }

    // Checks its companions once they are all in place (components added together are by then).
    void Start() override;
    void FixedUpdate() override;

private:
    // Bottom of the capsule and the centre of its lower sphere, in the world.
    void Feet(const CapsuleCollider& capsule, glm::vec3& feet, glm::vec3& lowerCenter, float& radius) const;
    bool TryStepUp(Rigidbody& body, const glm::vec3& feet, float radius, const glm::vec3& direction);

    glm::vec3 desiredVelocity{0.0f};
    float stepHeight = 0.3f;
    GroundProbe probe;
    GroundInfo ground;
};

}  // namespace Engine

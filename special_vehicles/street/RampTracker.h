#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/WheelHit.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace App::SpecialVehicles {

class VertRamp;

// What a jump off a vert ramp does: up or down the face and along the coping, never off the face.
struct VertJumpData {
    bool isVertJump = false;
    glm::vec3 vertNormal{0.0f};
    glm::vec3 jumpDirection{0.0f};
    bool isCorner = false;
};

// On a skateboard: remembers the vert ramp its wheel last touched and answers the riding controller's
// questions about it (is the board above the coping, what jump the ramp gives, where to hold the board in
// the air so that it comes down onto the same ramp).
class RampTracker : public Engine::Behaviour {
public:
    // The band in front of the coping plane in which a vert jump holds the board, m.
    float minVertOffset = 0.2f;
    float maxVertOffset = 0.5f;
    // Speed toward the ramp face at which the vert threshold reaches its upper end, m/s.
    float maxSpeed = 25.0f;
    // Scene value: upper end of the vert threshold, a local height on the ramp.
    float minVertY = 0.0f;

    // Every ground contact: another collider than the last updates the tracked ramp (none off a ramp).
    void MarkHit(const Engine::WheelHit& hit);
    bool RampTracked() const { return static_cast<bool>(ramp); }
    // Asked only while a ramp is tracked.
    bool IsAboveRamp() const;
    void Clear();
    // No vert jump without a tracked ramp.
    VertJumpData ResolveJump();
    // The board's position held within the band in front of the coping plane of the last resolved jump.
    glm::vec3 GetVertAirPosition() const;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Its own object, made on first need (a jump may come before the first frame).
    Engine::Transform* Helper();
    // The coping frame: at the coping, z along the vert normal, y up, x along the coping.
    Engine::Transform* PlaceHelper();

    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Engine::Transform> helperTransform;
    // Its collider is not kept: the hit is only a record of the contact.
    Engine::WheelHit hit;
    Engine::Ref<VertRamp> ramp;
    Engine::Ref<Engine::Collider> _collider;
};

}  // namespace App::SpecialVehicles

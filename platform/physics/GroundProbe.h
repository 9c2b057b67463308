#pragma once

#include <glm/glm.hpp>

#include "platform/core/Tags.h"

namespace Engine {

class Collider;
class Rigidbody;

// What lies under a character.
struct GroundInfo {
    bool touching = false;  // something is within the probe's reach
    bool walkable = false;  // touching, and no steeper than the slope limit
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // From the probe's origin down to the ground (0 when the probe starts inside it).
    float distance = 0.0f;
    // Degrees between the ground normal and up.
    float slopeAngle = 0.0f;
    Collider* collider = nullptr;
};

// A sphere cast straight down, as characters use to find their footing. Triggers and the colliders of the
// character's own body are passed over.
class GroundProbe {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    // How far below the origin the ground still counts.
    float Reach() const { return reach; }
    void SetReach(float value);
    float SlopeLimit() const { return slopeLimit; }
    void SetSlopeLimit(float degrees);
    int LayerMask() const { return layerMask; }
    void SetLayerMask(int mask) { layerMask = mask; }

    GroundInfo Probe(const glm::vec3& origin, const Rigidbody* ownBody = nullptr) const;

private:
    float radius = 0.25f;
    float reach = 0.3f;
    float slopeLimit = 45.0f;
    int layerMask = LayerMask::DefaultRaycastLayers;
};

}  // namespace Engine

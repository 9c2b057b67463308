#pragma once

#include <glm/glm.hpp>

namespace Engine {

class Collider;

// Where a wheel touches the ground. Slips are in metres per second: forward, the tyre's rolling speed minus
// the ground speed along the wheel's forward direction; sideways, the ground speed across it.
struct WheelHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 forwardDir{0.0f};
    glm::vec3 sidewaysDir{0.0f};
    // Suspension force, in newtons.
    float force = 0.0f;
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

}  // namespace Engine

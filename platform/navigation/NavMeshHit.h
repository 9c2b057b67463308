#pragma once

#include <limits>

#include <glm/glm.hpp>

namespace Engine {

// Result of a sample, a ray cast or an edge search on the navigation mesh.
struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    float distance = std::numeric_limits<float>::infinity();
    // Area flag (1 << area) of the polygon at the position.
    int mask = 0;
    bool hit = false;
};

}  // namespace Engine

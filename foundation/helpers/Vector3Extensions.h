#pragma once

#include <glm/glm.hpp>

namespace App {

// Rotations of vectors by angles in degrees.
class Vector3Extensions {
public:
    static glm::vec3 RotateX(const glm::vec3& vector, float angle);
    static glm::vec3 RotateY(const glm::vec3& vector, float angle);
    static glm::vec3 RotateZ(const glm::vec3& vector, float angle);
    // The point turned about the pivot by Euler angles (about Z, then X, then Y).
    static glm::vec3 RotateAround(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& angles);
    static glm::vec3 RemoveVertical(const glm::vec3& vector) { return {vector.x, 0.0f, vector.z}; }
};

}  // namespace App

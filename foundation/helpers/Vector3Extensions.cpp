/*
 * Rotates vectors with written-out matrices about one axis, or about a pivot through the engine's
 * Euler rotation.
 */
#include "foundation/helpers/Vector3Extensions.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace App {

glm::vec3 Vector3Extensions::RotateX(const glm::vec3& v, float angle) {
    const float a = angle * Engine::Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

// Positive angles turn z towards x: (0, 0, 1) by 90 degrees gives about (1, 0, 0).
glm::vec3 Vector3Extensions::RotateY(const glm::vec3& v, float angle) {
    const float a = angle * Engine::Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

glm::vec3 Vector3Extensions::RotateZ(const glm::vec3& v, float angle) {
    const float a = angle * Engine::Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

glm::vec3 Vector3Extensions::RotateAround(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& angles) {
    // Only the offset from the pivot is rotated, so a point on the pivot stays put.
    return pivot + Engine::Mathf::Euler(angles) * (point - pivot);
}

}  // namespace App

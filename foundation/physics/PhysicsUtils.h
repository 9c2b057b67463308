#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {
class Collider;
}

namespace App {

// Sphere-overlap queries with one shared result buffer, and the search for a free spot near a point.
class PhysicsUtils {
public:
    static constexpr int BufferSize = 40;

    // No non-trigger collider of the mask overlaps the sphere.
    static bool IsValidPosition(const glm::vec3& position, float radius, int layerMask);
    // Non-trigger colliders of the mask overlapping the sphere, at most BufferSize.
    static int GetNumberOfObjectsInRadius(const glm::vec3& position, float radius, int layerMask);
    // A free sphere centre on rings of growing distance around pivot, starting ahead along forward; pivot
    // when none is free. Every tested centre is appended to checkedPositions when it is given.
    static glm::vec3 GetValidSpherePosition(const glm::vec3& pivot, const glm::vec3& forward, float sphereRadius,
                                            float startDistance, float maxDistance, float scanAngle, int layerMask,
                                            std::vector<glm::vec3>* checkedPositions = nullptr);

private:
    static std::array<Engine::Collider*, BufferSize> colliderHits;
};

}  // namespace App

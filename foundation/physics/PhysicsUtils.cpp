/*
 * Overlap counts decide whether a spot is free, and a ring scan uses that test to find one. The
 * hits go to one static buffer, so a query overwrites what the previous one found.
 */
#include "foundation/physics/PhysicsUtils.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"

namespace App {

std::array<Engine::Collider*, PhysicsUtils::BufferSize> PhysicsUtils::colliderHits{};

int PhysicsUtils::GetNumberOfObjectsInRadius(const glm::vec3& position, float radius, int layerMask) {
    return Engine::Physics::OverlapSphereNonAlloc(position, radius, colliderHits, layerMask,
                                                  Engine::QueryTriggerInteraction::Ignore);
}

bool PhysicsUtils::IsValidPosition(const glm::vec3& position, float radius, int layerMask) {
    return GetNumberOfObjectsInRadius(position, radius, layerMask) == 0;
}

glm::vec3 PhysicsUtils::GetValidSpherePosition(const glm::vec3& pivot, const glm::vec3& forward, float sphereRadius,
                                               float startDistance, float maxDistance, float scanAngle,
                                               int layerMask, std::vector<glm::vec3>* checkedPositions) {
    if (maxDistance <= 0.0f) return pivot;
    // A step of zero would never bring the inner loop to 360.
    if (scanAngle <= 0.0f) scanAngle = 30.0f;
    // With start 5 and maximum 3 this is 5, so no ring is tested and pivot comes back.
    const float farthest = std::max(maxDistance, startDistance);
    const glm::quat turn = Engine::Mathf::AngleAxis(scanAngle, glm::vec3(0.0f, 1.0f, 0.0f));
    // Rings are one unit apart and the limit is exclusive: 2 to 5 tests 2, 3 and 4.
    for (float distance = startDistance; distance < farthest; distance += 1.0f) {
        glm::vec3 offset = forward * distance;
        // 30 degrees gives 12 spots on a ring.
        for (float turned = 0.0f; turned < 360.0f; turned += scanAngle) {
            glm::vec3 candidate = pivot + offset;
            if (checkedPositions) checkedPositions->push_back(candidate);
            if (IsValidPosition(candidate, sphereRadius, layerMask)) return candidate;
            offset = turn * offset;
        }
    }
    return pivot;
}

}  // namespace App

/*
 * Builds hand-pose records and finds a gun's record by a linear search in table order.
 */
#include "player/definition/GunIKMapping.h"

#include "platform/core/Transform.h"

namespace App::Player::Definition {

GunIKMapping::GunIKMapping(GunType gunType, const Engine::Transform* rightHandTarget)
    : gunType(gunType),
      useRightHandIK(rightHandTarget != nullptr),
      rightHandIKLocalPosition(rightHandTarget ? rightHandTarget->LocalPosition() : glm::vec3(0.0f)),
      rightHandIKLocalRotation(rightHandTarget ? rightHandTarget->LocalRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {}

bool GunIKMappingsScriptableObject::TryGetMapping(GunType gunType, GunIKMapping& mapping) const {
    int index = GetIndex(gunType);
    // The output is overwritten even on a miss, so a caller cannot keep a previous gun's pose by
    // accident.
    mapping = index >= 0 ? mappings[static_cast<std::size_t>(index)] : GunIKMapping();
    return index >= 0;
}

int GunIKMappingsScriptableObject::GetIndex(GunType gunType) const {
    for (std::size_t i = 0; i < mappings.size(); ++i)
        if (mappings[i].gunType == gunType) return static_cast<int>(i);
    // Also the result for an empty table; TryGetMapping tests the sign before indexing.
    return -1;
}

}  // namespace App::Player::Definition

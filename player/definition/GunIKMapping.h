#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/classification/GunType.h"

namespace Engine {
class Transform;
}

namespace App::Player::Definition {

// How the hands hold one gun.
struct GunIKMapping {
    GunType gunType = GunType::Unknown;
    bool useLeftHandIKOffset = false;
    glm::vec3 leftHandOffset{0.0f};
    bool useRightHandIK = false;
    glm::vec3 rightHandIKLocalPosition{0.0f};
    glm::quat rightHandIKLocalRotation{0.0f, 0.0f, 0.0f, 0.0f};  // all zero in an empty record

    GunIKMapping() = default;
    // With a target, the right hand goes to the target's local pose; without one it is not placed.
    GunIKMapping(GunType gunType, const Engine::Transform* rightHandTarget);
};

// The authored table of hand poses, one record per gun (the first record of a gun counts).
class GunIKMappingsScriptableObject {
public:
    std::vector<GunIKMapping> mappings;

    // The first record of that gun; false and an all-zero record when the gun is not listed.
    bool TryGetMapping(GunType gunType, GunIKMapping& mapping) const;
    int GetIndex(GunType gunType) const;
};

}  // namespace App::Player::Definition

#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/HumanBodyBones.h"

namespace Engine {

// How a clip moves one humanoid bone, as offsets from the bone's bind pose: a local rotation applied after
// the bind rotation and a local translation added to the bind position. Either may be absent (the clip
// leaves that part of the bone alone). Rotations are slerped between keys, positions lerped; both hold
// their first and last keys outside the keyed range.
class BoneCurve {
public:
    struct RotationKey {
        float time;
        glm::quat value;
    };
    struct PositionKey {
        float time;
        glm::vec3 value;
    };

    // Keys must be in strictly increasing time order (checked by the loaders).
    BoneCurve(HumanBodyBones bone, std::vector<RotationKey> rotation, std::vector<PositionKey> position);

    HumanBodyBones Bone() const { return bone; }
    bool AnimatesRotation() const { return !rotation.empty(); }
    bool AnimatesPosition() const { return !position.empty(); }
    // The identity / zero where the part is not animated.
    glm::quat Rotation(float time) const;
    glm::vec3 Position(float time) const;

private:
    HumanBodyBones bone;
    std::vector<RotationKey> rotation;
    std::vector<PositionKey> position;
};

}  // namespace Engine

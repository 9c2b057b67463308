#pragma once

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/AnimatorControllerData.h"
#include "platform/animation/HumanBodyBones.h"

namespace Engine {

class AnimationClip;

// Offsets from the bind pose for every humanoid bone (see BoneCurve), with how much of each bone the
// sampled clips cover. A layer's clips are added into one pose; the layers are then laid over each other
// onto the pose that is written to the bones. Fixed-size, so that posing costs no allocation.
class HumanPose {
public:
    HumanPose() { Clear(); }

    // The bind pose, covering nothing.
    void Clear();
    // Adds the bone curves of a clip at its own time with a share of the pose. A bone is a weighted blend of
    // the clips that animate it; mirrored swaps left and right and reflects across the body's middle.
    void AddClip(const AnimationClip& clip, float time, float weight, bool mirrored);
    // Lays a layer's pose over this one at the layer weight, bone by bone scaled by the layer's coverage, so
    // that a layer moves only the bones its clips animate. Override blends toward the layer's offsets,
    // additive adds them.
    void Apply(const HumanPose& layer, float weight, AnimatorLayerBlending blending);

    glm::quat Rotation(HumanBodyBones bone) const { return bones[static_cast<int>(bone)].rotation; }
    glm::vec3 Position(HumanBodyBones bone) const { return bones[static_cast<int>(bone)].position; }

private:
    struct Bone {
        glm::quat rotation;
        glm::vec3 position;
        float rotationWeight;
        float positionWeight;
    };

    std::array<Bone, HumanBodyBoneCount> bones;
};

}  // namespace Engine

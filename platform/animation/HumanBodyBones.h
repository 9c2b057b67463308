#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// The bones of the humanoid skeleton that code can ask an animator for.
enum class HumanBodyBones {
    Hips,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftToes,
    RightToes,
    LeftEye,
    RightEye,
    Jaw,
    LastBone
};

constexpr int HumanBodyBoneCount = static_cast<int>(HumanBodyBones::LastBone);

// "LeftUpperArm" for HumanBodyBones::LeftUpperArm, as avatar assets name them.
std::string_view HumanBodyBoneName(HumanBodyBones bone);
std::optional<HumanBodyBones> HumanBodyBoneFromName(std::string_view name);
// The bone on the other side (LeftHand for RightHand); a bone of the middle is its own mirror.
HumanBodyBones MirroredBone(HumanBodyBones bone);

}  // namespace Engine

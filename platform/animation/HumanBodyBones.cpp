#include "platform/animation/HumanBodyBones.h"

#include <array>

namespace Engine {

namespace {

constexpr std::array<std::string_view, HumanBodyBoneCount> names = {
    "Hips",          "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",
    "RightFoot",     "Spine",         "Chest",         "UpperChest",   "Neck",          "Head",
    "LeftShoulder",  "RightShoulder", "LeftUpperArm",  "RightUpperArm", "LeftLowerArm", "RightLowerArm",
    "LeftHand",      "RightHand",     "LeftToes",      "RightToes",    "LeftEye",       "RightEye",
    "Jaw"};

}  // namespace

std::string_view HumanBodyBoneName(HumanBodyBones bone) {
    int index = static_cast<int>(bone);
    return index >= 0 && index < HumanBodyBoneCount ? names[index] : std::string_view("LastBone");
}

std::optional<HumanBodyBones> HumanBodyBoneFromName(std::string_view name) {
    for (int i = 0; i < HumanBodyBoneCount; ++i)
        if (names[i] == name) return static_cast<HumanBodyBones>(i);
    return std::nullopt;
}

}  // namespace Engine

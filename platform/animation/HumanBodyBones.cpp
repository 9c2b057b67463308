/*
 * Converts between humanoid bones and their names, and pairs left bones with right ones. All three
 * functions work from one name table indexed by enum value, so even the mirror pairs follow from
 * how the names are spelled.
 */
#include "platform/animation/HumanBodyBones.h"

#include <array>
#include <string>

namespace Engine {

namespace {

// Entry i names the bone whose enum value is i, so the order must match HumanBodyBones exactly.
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
    // "LastBone" ends up here too, since the table holds only the real bones.
    return std::nullopt;
}

HumanBodyBones MirroredBone(HumanBodyBones bone) {
    // Built once from the names, so that posing a mirrored state every frame stays a table look-up.
    static const std::array<HumanBodyBones, HumanBodyBoneCount> mirrors = [] {
        std::array<HumanBodyBones, HumanBodyBoneCount> table{};
        for (int i = 0; i < HumanBodyBoneCount; ++i) {
            std::string name(names[i]);
            std::optional<HumanBodyBones> other;
            // "LeftHand" drops its 4-letter prefix and is looked up as "RightHand". "Hips" has
            // neither prefix, so other stays empty and value_or maps the bone to itself.
            if (name.starts_with("Left")) other = HumanBodyBoneFromName("Right" + name.substr(4));
            if (name.starts_with("Right")) other = HumanBodyBoneFromName("Left" + name.substr(5));
            table[i] = other.value_or(static_cast<HumanBodyBones>(i));
        }
        return table;
    }();
    int index = static_cast<int>(bone);
    return index >= 0 && index < HumanBodyBoneCount ? mirrors[index] : bone;
}

}  // namespace Engine

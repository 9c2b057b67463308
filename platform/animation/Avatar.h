#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/animation/HumanBodyBones.h"

namespace Engine {

// Where each humanoid bone sits under the animated object: a path of child names ("Hips/Spine/Chest")
// and the bone's rest position relative to its parent bone object, used to build a skeleton.
class Avatar {
public:
    struct Bone {
        std::string path;
        glm::vec3 restPosition{0.0f};
    };

    // An avatar asset by resource path ("Animation/HumanoidAvatar"), loaded once through Resources and
    // shared; null after a logged error when it is missing or malformed.
    static std::shared_ptr<const Avatar> Load(std::string_view path);
    // {"bones": {"Hips": {"path": "Hips", "position": [0, 1, 0]}, ...}}; throws AnimationDataError.
    static Avatar FromJson(const nlohmann::json& data, const std::string& name);

    void SetBone(HumanBodyBones bone, Bone value);
    // Absent for a bone the avatar does not map.
    const std::optional<Bone>& GetBone(HumanBodyBones bone) const { return bones[static_cast<int>(bone)]; }

private:
    std::array<std::optional<Bone>, HumanBodyBoneCount> bones;
};

}  // namespace Engine

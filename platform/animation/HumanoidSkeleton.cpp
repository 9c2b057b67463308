/*
 * Walks each bone's slash-separated path down from the root, reusing children that match by name
 * and creating the others, so bones with a common path prefix share the same ancestor objects.
 */
#include "platform/animation/HumanoidSkeleton.h"

#include <string>

#include "platform/animation/Avatar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Engine {

void HumanoidSkeleton::Build(GameObject& root, const Avatar& avatar) {
    for (int i = 0; i < HumanBodyBoneCount; ++i) {
        const auto& bone = avatar.GetBone(static_cast<HumanBodyBones>(i));
        if (!bone) continue;
        Transform* parent = &root.Transform();
        std::string::size_type start = 0;
        // For "Hips/Spine" start goes 0, 5, 11, and 11 exceeds the size of 10, so the loop ends
        // after two names.
        while (start <= bone->path.size()) {
            auto end = bone->path.find('/', start);
            if (end == std::string::npos) end = bone->path.size();
            std::string name = bone->path.substr(start, end - start);
            Transform* child = nullptr;
            for (Transform* c : parent->Children())
                if (c->GameObject().Name() == name) child = c;
            if (!child) child = &GameObject::Create(name, parent)->Transform();
            parent = child;
            start = end + 1;
        }
        // After the walk, parent is the bone's own object.
        parent->SetLocalPosition(bone->restPosition);
    }
}

}  // namespace Engine

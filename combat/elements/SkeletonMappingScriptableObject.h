#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "foundation/settings/SettingsAsset.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/core/Template.h"

namespace App::Combat {

// A bone a skeleton copies from the body it replaces, and the turn that fits the skeleton's bone to it.
struct SkeletonMappingItem {
    Engine::HumanBodyBones bone = Engine::HumanBodyBones::Hips;
    glm::quat difference{1.0f, 0.0f, 0.0f, 0.0f};
};

// The skeletons a dead human can leave, one per way of dying, and the fire that burns on them.
class SkeletonMappingScriptableObject : public SettingsAsset {
public:
    std::shared_ptr<Engine::Template> skeletonPrefab;
    std::shared_ptr<Engine::Template> burnedSkeletonPrefab;
    std::shared_ptr<Engine::Template> greenSkeletonPrefab;
    std::shared_ptr<Engine::Template> electrifiedSkeletonPrefab;
    std::shared_ptr<Engine::Template> skeletonFirePrefab;
    std::shared_ptr<Engine::Template> greenSkeletonFirePrefab;
    std::vector<SkeletonMappingItem> items;
};

}  // namespace App::Combat

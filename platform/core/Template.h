#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

// A named recipe that builds an object hierarchy with its components and values. Its identity (address
// and instance id) keys pools and caches. The recipe runs on an object that is not yet active, so the
// components' creation steps see the values the recipe set.
class Template final : public Object {
public:
    using Recipe = std::function<void(GameObject& root)>;
    Template(std::string name, Recipe recipe) : name(std::move(name)), recipe(std::move(recipe)) {}

    const std::string& Name() const { return name; }
    void Build(GameObject& root) const { recipe(root); }

private:
    std::string name;
    Recipe recipe;
};

// Builds a template: the object is named "<template>(Clone)" and placed at the pose, under the parent.
GameObject* Instantiate(const Template& source, const glm::vec3& position = glm::vec3(0.0f),
                        const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Transform* parent = nullptr);
// Copies a live object with its hierarchy and component values; handles inside the copied hierarchy point
// into the copy. The copy keeps the original's local pose unless a pose is given.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

}  // namespace Engine

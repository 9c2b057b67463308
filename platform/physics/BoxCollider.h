#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A box of the given size around a centre, both in the object's own space.
class BoxCollider final : public Collider {
public:
    glm::vec3 Center() const { return center; }
    void SetCenter(const glm::vec3& value);
    glm::vec3 Size() const { return size; }
    // Each component must be zero or more.
    void SetSize(const glm::vec3& value);

    ColliderShape Shape() const override;

private:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

}  // namespace Engine

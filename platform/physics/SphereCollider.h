#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A sphere around a centre in the object's own space; the largest axis of the transform's scale sizes it.
class SphereCollider final : public Collider {
public:
    glm::vec3 Center() const { return center; }
    void SetCenter(const glm::vec3& value);
    float Radius() const { return radius; }
    // Zero or more.
    void SetRadius(float value);

    ColliderShape Shape() const override;

private:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

}  // namespace Engine

#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A capsule along one of the object's axes: Height() is end to end (never less than twice the radius).
class CapsuleCollider final : public Collider {
public:
    glm::vec3 Center() const { return center; }
    void SetCenter(const glm::vec3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    // 0 = X, 1 = Y, 2 = Z.
    int Direction() const { return direction; }
    void SetDirection(int axis);

    ColliderShape Shape() const override;

private:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace Engine

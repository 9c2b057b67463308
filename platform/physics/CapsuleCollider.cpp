/*
 * Holds a capsule's settings and packs them into a ColliderShape on request. Each setter stores
 * its value first and then calls ShapeChanged, because the refresh has to find the new value when
 * it reads the shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <stdexcept>

namespace Engine {

void CapsuleCollider::SetCenter(const glm::vec3& value) {
    center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    if (value < 0.0f) throw std::invalid_argument("A capsule collider's radius cannot be negative.");
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    if (value < 0.0f) throw std::invalid_argument("A capsule collider's height cannot be negative.");
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Other values are refused here because the number goes unchanged into the shape's axis, which
    // has a meaning only for 0 to 2.
    if (axis < 0 || axis > 2) throw std::invalid_argument("A capsule collider's direction is 0 (X), 1 (Y) or 2 (Z).");
    direction = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.axis = direction;
    return shape;
}

}  // namespace Engine

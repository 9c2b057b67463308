/*
 * The setters store a new value before calling ShapeChanged, and Shape describes the sphere in
 * unscaled local units. A negative radius throws before anything changes.
 */
#include "platform/physics/SphereCollider.h"

#include <stdexcept>

namespace Engine {

void SphereCollider::SetCenter(const glm::vec3& value) {
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    if (value < 0.0f) throw std::invalid_argument("A sphere collider's radius cannot be negative.");
    radius = value;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

}  // namespace Engine

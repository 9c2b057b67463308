/*
 * Holds a box's settings and packs them into a ColliderShape on request; each accepted change is
 * announced through ShapeChanged so that a registered collider is refreshed.
 */
#include "platform/physics/BoxCollider.h"

#include <stdexcept>

namespace Engine {

void BoxCollider::SetCenter(const glm::vec3& value) {
    center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& value) {
    // Checked before storing, so a rejected size leaves the old box in place.
    if (value.x < 0.0f || value.y < 0.0f || value.z < 0.0f)
        throw std::invalid_argument("A box collider's size cannot be negative.");
    size = value;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

}  // namespace Engine

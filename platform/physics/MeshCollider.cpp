/*
 * Checks and stores the triangle mesh of a collider, and describes it to the base class through
 * Shape(). Both setters end in ShapeChanged() so that the new data is taken up.
 */
#include "platform/physics/MeshCollider.h"

#include <stdexcept>

namespace Engine {

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> value) {
    // Null is accepted and clears the mesh. All checks come before the assignment, so a refused
    // mesh leaves the old one in place.
    if (value) {
        if (value->indices.size() % 3 != 0)
            throw std::invalid_argument("A collision mesh's index count must be a multiple of three.");
        // With 4 vertices, indices 0 to 3 pass.
        for (int index : value->indices)
            if (index < 0 || static_cast<std::size_t>(index) >= value->vertices.size())
                throw std::invalid_argument("A collision mesh's index points outside its vertices.");
        for (const auto* set : {&value->uvs, &value->uvs2})
            if (!set->empty() && set->size() != value->vertices.size())
                throw std::invalid_argument("A collision mesh needs one texture coordinate per vertex, or none.");
    }
    mesh = std::move(value);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    convex = value;
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::Mesh;
    shape.mesh = mesh;
    return shape;
}

}  // namespace Engine

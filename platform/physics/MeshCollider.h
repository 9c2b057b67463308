#pragma once

#include <memory>

#include "platform/physics/Collider.h"

namespace Engine {

// A triangle mesh in the object's own space. A concave mesh is static only (the city's chunks); a convex
// one uses the hull of the vertices and may move with a body.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<const CollisionMesh>& Mesh() const { return mesh; }
    // Throws std::invalid_argument for indices that are not whole triangles or point past the vertices, and
    // for texture coordinates that do not match the vertices one to one.
    void SetMesh(std::shared_ptr<const CollisionMesh> value);
    bool Convex() const { return convex; }
    void SetConvex(bool value);

    ColliderShape Shape() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh;
    bool convex = false;
};

}  // namespace Engine

#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

// Triangles of a mesh collider in the collider's own space. Both sets of texture coordinates are optional
// (one per vertex when given).
struct CollisionMesh {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec2> uvs2;
};

// What a collider puts into the physics world, in the collider's own space (before transform scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh, ConvexMesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule, end to end
    int axis = 1;          // capsule: 0 = X, 1 = Y, 2 = Z
    std::shared_ptr<const CollisionMesh> mesh;
};

}  // namespace Engine

#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// A box in world space whose contents take an area (the walkable surface inside it, not the geometry).
struct NavMeshAreaVolume {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int area = 0;
};

// What a navigation mesh is built from: a triangle soup in world space, one area per triangle, and area volumes.
// Winding does not matter: a triangle is walkable by its slope whichever way it faces.
struct NavMeshBuildInput {
    std::vector<glm::vec3> vertices;
    // Three per triangle.
    std::vector<int> indices;
    // One per triangle; left empty, every triangle is of area 0 (walkable).
    std::vector<int> triangleAreas;
    std::vector<NavMeshAreaVolume> volumes;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area = 0);
    // The twelve triangles of a closed axis-aligned box, all of the area.
    void AddBox(const glm::vec3& center, const glm::vec3& size, int area = 0);
};

}  // namespace Engine

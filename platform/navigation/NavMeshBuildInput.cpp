/*
 * Appends triangles and boxes to a build input and keeps its vertex, index and area lists in step;
 * a box goes through AddTriangle as two triangles per face. Vertices are not shared, so each
 * triangle adds three of its own.
 */
#include "platform/navigation/NavMeshBuildInput.h"

#include <stdexcept>

namespace Engine {

void NavMeshBuildInput::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area) {
    if (!triangleAreas.empty() && triangleAreas.size() != indices.size() / 3)
        throw std::logic_error("NavMeshBuildInput::AddTriangle: triangleAreas does not match the triangles");
    // Areas become explicit once a triangle of another area joins triangles of the implicit area 0.
    if (triangleAreas.empty() && area != 0) triangleAreas.assign(indices.size() / 3, 0);
    int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
    if (!triangleAreas.empty()) triangleAreas.push_back(area);
}

void NavMeshBuildInput::AddBox(const glm::vec3& center, const glm::vec3& size, int area) {
    glm::vec3 h = size * 0.5f;
    glm::vec3 c[8];
    // Bits 0, 1 and 2 of the corner number pick the positive side on x, y and z: corner 5 (binary
    // 101) lies at +x, -y, +z. The face table relies on this numbering.
    for (int i = 0; i < 8; ++i)
        c[i] = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) {
        AddTriangle(c[f[0]], c[f[1]], c[f[2]], area);
        AddTriangle(c[f[0]], c[f[2]], c[f[3]], area);
    }
}

}  // namespace Engine

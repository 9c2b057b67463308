/*
 * Blends each vertex's bone matrices into one and applies it to the vertex position.
 */
#include "platform/rendering/MeshSkinning.h"

namespace Engine {

glm::mat4 MeshSkinning::VertexMatrix(const Mesh::BoneWeight& weights, std::span<const glm::mat4> skin,
                                     const glm::mat4& rest) {
    glm::mat4 blended(0.0f);
    float left = 1.0f;
    for (std::size_t slot = 0; slot < weights.weight.size(); ++slot) {
        const int bone = weights.boneIndex[slot];
        const float weight = weights.weight[slot];
        // A skipped slot leaves its share in left, so that share goes to the rest matrix.
        if (weight == 0.0f || bone < 0 || static_cast<std::size_t>(bone) >= skin.size()) continue;
        blended += skin[static_cast<std::size_t>(bone)] * weight;
        left -= weight;
    }
    // With one usable weight of 0.7 this adds 0.3 of rest; weights that sum to 1 add practically
    // none.
    return blended + rest * left;
}

std::vector<glm::vec3> MeshSkinning::SkinnedVertices(const Mesh& mesh, std::span<const glm::mat4> skin,
                                                     const glm::mat4& rest) {
    const auto& vertices = mesh.Vertices();
    const auto& weights = mesh.BoneWeights();
    std::vector<glm::vec3> result;
    result.reserve(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::mat4 matrix = weights.empty() ? rest : VertexMatrix(weights[i], skin, rest);
        // A w of 1 makes the matrix's translation apply to the point.
        result.emplace_back(matrix * glm::vec4(vertices[i], 1.0f));
    }
    return result;
}

}  // namespace Engine

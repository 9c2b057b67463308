#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/rendering/Mesh.h"

namespace Engine {

// Linear blend skinning, the maths the desktop renderer's vertex shader mirrors. A vertex moves with the
// weighted sum of its bones' skin matrices (a bone's world matrix times its bind pose); what its weights
// leave short of 1, and a bone index without a matrix, stay with the rest matrix (the renderer's own), so an
// unweighted vertex is drawn where the renderer holds it.
class MeshSkinning {
public:
    static glm::mat4 VertexMatrix(const Mesh::BoneWeight& weights, std::span<const glm::mat4> skin,
                                  const glm::mat4& rest);
    // World positions of the mesh's vertices; a mesh without bone weights is carried by the rest matrix.
    static std::vector<glm::vec3> SkinnedVertices(const Mesh& mesh, std::span<const glm::mat4> skin,
                                                  const glm::mat4& rest);
};

}  // namespace Engine

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/rendering/Bounds.h"

namespace Engine {

// Geometry: vertex streams, triangles as index triples, bone weights with bind poses, and blend shapes. Setting the vertices
// recomputes the bounds. A mesh whose data was uploaded as no longer readable throws std::logic_error on
// every read or write of its streams.
class Mesh {
public:
    struct BlendShape {
        std::string name;
        std::vector<glm::vec3> deltaVertices;
    };
    // The bones (indices into a skinned renderer's bones and the bind poses) that move one vertex, and how
    // much each counts; unused slots weigh 0.
    struct BoneWeight {
        std::array<int, 4> boneIndex{};
        std::array<float, 4> weight{};
    };

    Mesh() = default;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    bool IsReadable() const { return readable; }
    void UploadMeshData(bool markNoLongerReadable);

    const std::vector<glm::vec3>& Vertices() const;
    void SetVertices(std::vector<glm::vec3> value);
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    // The streams below are empty or have one entry per vertex (std::invalid_argument otherwise).
    const std::vector<glm::vec3>& Normals() const;
    void SetNormals(std::vector<glm::vec3> value);
    const std::vector<glm::vec2>& Uv() const;
    void SetUv(std::vector<glm::vec2> value);
    const std::vector<glm::vec2>& Uv2() const;
    void SetUv2(std::vector<glm::vec2> value);
    const std::vector<glm::vec4>& Colors() const;
    void SetColors(std::vector<glm::vec4> value);
    // A multiple of three indices below the vertex count (std::invalid_argument otherwise).
    const std::vector<int>& Triangles() const;
    void SetTriangles(std::vector<int> value);
    const std::vector<BoneWeight>& BoneWeights() const;
    void SetBoneWeights(std::vector<BoneWeight> value);
    // Per bone, from the mesh's own frame into the bone's frame as the mesh was bound to it.
    const std::vector<glm::mat4>& BindPoses() const { return bindPoses; }
    void SetBindPoses(std::vector<glm::mat4> value) { bindPoses = std::move(value); }

    const Engine::Bounds& Bounds() const { return bounds; }
    void SetBounds(const Engine::Bounds& value);
    void RecalculateBounds();
    // Taken anew (from one count shared by all meshes) whenever the bounds are set, so that it names one value
    // of them: world bounds computed from a mesh are current while its stamp is. A copy of a mesh shares it
    // until either changes.
    std::uint64_t BoundsStamp() const { return boundsStamp; }
    // Area-weighted vertex normals of the triangles, clockwise seen from the front.
    void RecalculateNormals();
    void Clear();

    int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // Needs one delta per vertex (std::invalid_argument); names are unique (std::invalid_argument).
    void AddBlendShape(std::string shapeName, std::vector<glm::vec3> deltaVertices);
    const BlendShape& GetBlendShape(int index) const;
    // -1 when there is none of that name.
    int GetBlendShapeIndex(std::string_view shapeName) const;

private:
    void RequireReadable() const;
    template <class T>
    void RequirePerVertex(const std::vector<T>& stream, const char* what) const;
    static std::uint64_t NextBoundsStamp();

    std::string name;
    bool readable = true;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec2> uv2;
    std::vector<glm::vec4> colors;
    std::vector<int> triangles;
    std::vector<BoneWeight> boneWeights;
    std::vector<glm::mat4> bindPoses;
    std::vector<BlendShape> blendShapes;
    Engine::Bounds bounds;
    std::uint64_t boundsStamp = NextBoundsStamp();
};

}  // namespace Engine

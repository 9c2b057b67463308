/*
 * Holds geometry and guards its consistency. The stream setters check readability, then sizes or
 * indices, and only then replace the old data, so a rejected value leaves the mesh as it was.
 * Vertices go in first, because the other streams, the triangles and the blend shapes are checked
 * against the current vertex count. New bounds go through SetBounds, which takes a new stamp that
 * lets caches notice the change.
 */
#include "platform/rendering/Mesh.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/text/Format.h"

namespace Engine {

void Mesh::RequireReadable() const {
    if (!readable) throw std::logic_error(Format("mesh '{0}' is not readable", name));
}

// An empty stream means the mesh lacks that attribute. The size is compared only when the stream
// is set, not again when the vertices change.
template <class T>
void Mesh::RequirePerVertex(const std::vector<T>& stream, const char* what) const {
    if (!stream.empty() && stream.size() != vertices.size())
        throw std::invalid_argument(
            Format("mesh '{0}': {1} has {2} entries for {3} vertices", name, what, stream.size(), vertices.size()));
}

// The first stamp is 1, which leaves 0 free to mean no mesh, as MeshRenderer uses it.
std::uint64_t Mesh::NextBoundsStamp() {
    // Atomic, so that a mesh made off the main thread still takes a stamp of its own.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void Mesh::SetBounds(const Engine::Bounds& value) {
    bounds = value;
    boundsStamp = NextBoundsStamp();
}

// One way only: passing false does not make an unreadable mesh readable again. The data itself
// stays in memory.
void Mesh::UploadMeshData(bool markNoLongerReadable) {
    if (markNoLongerReadable) readable = false;
}

const std::vector<glm::vec3>& Mesh::Vertices() const {
    RequireReadable();
    return vertices;
}

void Mesh::SetVertices(std::vector<glm::vec3> value) {
    RequireReadable();
    vertices = std::move(value);
    // This also replaces bounds set by hand earlier.
    RecalculateBounds();
}

const std::vector<glm::vec3>& Mesh::Normals() const {
    RequireReadable();
    return normals;
}

void Mesh::SetNormals(std::vector<glm::vec3> value) {
    RequireReadable();
    RequirePerVertex(value, "normals");
    normals = std::move(value);
}

const std::vector<glm::vec2>& Mesh::Uv() const {
    RequireReadable();
    return uv;
}

void Mesh::SetUv(std::vector<glm::vec2> value) {
    RequireReadable();
    RequirePerVertex(value, "uv");
    uv = std::move(value);
}

const std::vector<glm::vec2>& Mesh::Uv2() const {
    RequireReadable();
    return uv2;
}

void Mesh::SetUv2(std::vector<glm::vec2> value) {
    RequireReadable();
    RequirePerVertex(value, "uv2");
    uv2 = std::move(value);
}

const std::vector<glm::vec4>& Mesh::Colors() const {
    RequireReadable();
    return colors;
}

void Mesh::SetColors(std::vector<glm::vec4> value) {
    RequireReadable();
    RequirePerVertex(value, "colors");
    colors = std::move(value);
}

const std::vector<Mesh::BoneWeight>& Mesh::BoneWeights() const {
    RequireReadable();
    return boneWeights;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> value) {
    RequireReadable();
    RequirePerVertex(value, "bone weights");
    boneWeights = std::move(value);
}

const std::vector<int>& Mesh::Triangles() const {
    RequireReadable();
    return triangles;
}

void Mesh::SetTriangles(std::vector<int> value) {
    RequireReadable();
    if (value.size() % 3 != 0)
        throw std::invalid_argument(Format("mesh '{0}': {1} triangle indices is not a multiple of 3", name, value.size()));
    for (int index : value)
        if (index < 0 || index >= VertexCount())
            throw std::invalid_argument(
                Format("mesh '{0}': triangle index {1} is outside the {2} vertices", name, index, VertexCount()));
    triangles = std::move(value);
}

// Works on an unreadable mesh too. An empty mesh gets default bounds, and a new stamp is taken
// even when the box comes out the same.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        SetBounds({});
        return;
    }
    glm::vec3 lo = vertices.front();
    glm::vec3 hi = lo;
    for (const auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    SetBounds(Engine::Bounds::FromMinMax(lo, hi));
}

void Mesh::RecalculateNormals() {
    RequireReadable();
    std::vector<glm::vec3> sums(vertices.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec3& a = vertices[triangles[i]];
        const glm::vec3& b = vertices[triangles[i + 1]];
        const glm::vec3& c = vertices[triangles[i + 2]];
        // Left-handed world: a clockwise triangle seen from the front faces the viewer.
        glm::vec3 n = glm::cross(b - a, c - a);
        // The cross product is as long as twice the triangle's area, so adding it unnormalised
        // weights larger faces more: a right triangle with legs of 1 adds length 1, one with legs
        // of 2 adds 4.
        for (int k = 0; k < 3; ++k) sums[triangles[i + k]] += n;
    }
    // A vertex without triangles, or whose faces cancel out, gets a zero normal; normalising it
    // would divide by zero.
    for (auto& n : sums) n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f);
    normals = std::move(sums);
}

// The name and the bind poses survive; the emptied bounds take a new stamp.
void Mesh::Clear() {
    RequireReadable();
    vertices.clear();
    normals.clear();
    uv.clear();
    uv2.clear();
    colors.clear();
    triangles.clear();
    boneWeights.clear();
    blendShapes.clear();
    SetBounds({});
}

// The checks come before the moves in the last statement, since the messages and the name search
// still need shapeName.
void Mesh::AddBlendShape(std::string shapeName, std::vector<glm::vec3> deltaVertices) {
    if (deltaVertices.size() != vertices.size())
        throw std::invalid_argument(Format("mesh '{0}': blend shape '{1}' has {2} deltas for {3} vertices", name,
                                           shapeName, deltaVertices.size(), vertices.size()));
    if (GetBlendShapeIndex(shapeName) >= 0)
        throw std::invalid_argument(Format("mesh '{0}' already has a blend shape '{1}'", name, shapeName));
    blendShapes.push_back({std::move(shapeName), std::move(deltaVertices)});
}

const Mesh::BlendShape& Mesh::GetBlendShape(int index) const {
    if (index < 0 || index >= BlendShapeCount())
        throw std::out_of_range(Format("mesh '{0}' has no blend shape {1}", name, index));
    return blendShapes[static_cast<std::size_t>(index)];
}

// Indices follow the order in which shapes were added. The search is linear and case-sensitive.
int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    auto it = std::find_if(blendShapes.begin(), blendShapes.end(), [&](const auto& s) { return s.name == shapeName; });
    return it == blendShapes.end() ? -1 : static_cast<int>(it - blendShapes.begin());
}

}  // namespace Engine

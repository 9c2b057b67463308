/*
 * Copies mesh data into OpenGL buffers and hands out the vertex array to draw with, looked up by
 * the mesh's address. Get discards an entry whose mesh has died, then decides whether the stored
 * counts still match or Upload has to run. The weak pointer in each entry tells a living mesh from
 * a new one at a reused address without keeping it alive. A pointer returned by Get lasts until
 * its entry is erased.
 */
#include "platform/desktop/GlMeshCache.h"

#include <stdexcept>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/core/Debug.h"
#include "platform/rendering/Mesh.h"

namespace Engine {

namespace {

// Interleaved: position, normal, uv, colour, then the skinning bones and weights (all zero for a rigid mesh).
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
    glm::ivec4 bones;
    glm::vec4 weights;
};

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries) Free(entry);
}

// OpenGL ignores the name 0 on deletion, so an entry that was never uploaded can be freed too.
void GlMeshCache::Free(Entry& entry) {
    glDeleteVertexArrays(1, &entry.buffers.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    entry.buffers = {};
    entry.vertexBuffer = entry.indexBuffer = 0;
}

void GlMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uv = mesh.Uv();
    const auto& colors = mesh.Colors();
    const auto& boneWeights = mesh.BoneWeights();
    const auto& triangles = mesh.Triangles();
    std::vector<Vertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Streams the mesh leaves empty get default values. One that is filled is read by vertex
        // index and must be as long as the positions.
        const Mesh::BoneWeight skin = boneWeights.empty() ? Mesh::BoneWeight{} : boneWeights[i];
        vertices[i] = {positions[i],
                       normals.empty() ? glm::vec3(0.0f, 1.0f, 0.0f) : normals[i],
                       uv.empty() ? glm::vec2(0.0f) : uv[i],
                       colors.empty() ? glm::vec4(1.0f) : colors[i],
                       {skin.boneIndex[0], skin.boneIndex[1], skin.boneIndex[2], skin.boneIndex[3]},
                       {skin.weight[0], skin.weight[1], skin.weight[2], skin.weight[3]}};
    }
    // Names are made once and reused by later uploads, so a vertex array already handed out stays
    // valid.
    if (!entry.buffers.vertexArray) {
        glGenVertexArrays(1, &entry.buffers.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    // Bound first, because the element buffer and attribute settings below are recorded in the
    // bound vertex array.
    glBindVertexArray(entry.buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(int)), triangles.data(),
                 GL_STATIC_DRAW);
    // Each attribute also records the buffer bound to GL_ARRAY_BUFFER at that moment; the offset
    // counts bytes within a Vertex.
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 2, offsetof(Vertex, uv));
    attribute(3, 4, offsetof(Vertex, color));
    attribute(5, 4, offsetof(Vertex, weights));
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 4, GL_INT, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, bones)));
    glBindVertexArray(0);
    entry.buffers.indexCount = static_cast<int>(triangles.size());
    entry.vertexCount = static_cast<int>(positions.size());
}

const GlMeshCache::Buffers* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    auto found = entries.find(mesh.get());
    if (found != entries.end() && found->second.mesh.expired()) {
        Free(found->second);
        entries.erase(found);
        found = entries.end();
    }
    // A vertex count of -1 matches no real mesh, so a new entry is uploaded even when the mesh is
    // empty.
    if (found == entries.end()) found = entries.emplace(mesh.get(), Entry{mesh, {}, 0, 0, -1, false}).first;
    Entry& entry = found->second;
    if (entry.failed) return nullptr;
    // The copy on the device outlives the readable data, so a mesh uploaded earlier is still
    // drawn. Otherwise the failure is kept in the entry and the warning is not repeated.
    if (!mesh->IsReadable()) {
        if (entry.buffers.vertexArray) return &entry.buffers;
        Debug::LogWarning("Mesh '{0}' was made unreadable before it was drawn; it is not shown.", mesh->Name());
        entry.failed = true;
        return nullptr;
    }
    if (entry.vertexCount != mesh->VertexCount() ||
        entry.buffers.indexCount != static_cast<int>(mesh->Triangles().size()))
        Upload(entry, *mesh);
    return &entry.buffers;
}

void GlMeshCache::Collect() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.mesh.expired()) {
            // The entry holds the buffer names, so they are freed before it is erased.
            Free(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine

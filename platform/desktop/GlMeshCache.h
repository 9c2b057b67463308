#pragma once

#include <map>
#include <memory>

namespace Engine {

class Mesh;

// The device copies of the engine's meshes (one vertex array each). A mesh is uploaded on first use and again
// when its vertex or index count changes; copies of meshes that are gone are freed by Collect.
class GlMeshCache {
public:
    struct Buffers {
        unsigned vertexArray = 0;
        int indexCount = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null when the mesh's data can no longer be read and it was never uploaded (reported once).
    const Buffers* Get(const std::shared_ptr<Mesh>& mesh);
    void Collect();

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        Buffers buffers;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int vertexCount = 0;
        bool failed = false;
    };
    static void Free(Entry& entry);
    static void Upload(Entry& entry, const Mesh& mesh);
    std::map<const Mesh*, Entry> entries;
};

}  // namespace Engine

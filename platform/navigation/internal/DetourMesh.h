#pragma once

#include <memory>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include <glm/glm.hpp>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshQueryFilter.h"

// Private to the navigation layer: what a NavMesh is made of.
namespace Engine::NavDetail {

struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct TileCacheDeleter {
    void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
};

// Layers are stored as they are: memory is cheap next to decompressing on every carve.
struct PassThroughCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

// Turns the areas of freshly built polygons into ours and sets each polygon's flag to 1 << area. A tile that a carve
// would split into more polygons than its ids can address is left as it was (and the log says so).
struct AreaFlagsProcess final : dtTileCacheMeshProcess {
    int maxPolygons = 0;
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

// Longest corridor an agent or a path keeps, in polygons.
inline constexpr int MaxPathPolygons = 1024;
inline constexpr int MaxSearchNodes = 8192;

dtQueryFilter ToDetourFilter(const NavMeshQueryFilter& filter);

}  // namespace Engine::NavDetail

namespace Engine {

struct NavMesh::Impl {
    NavMeshBuildSettings settings;
    long long serial = 0;
    // Order matters on destruction: the tile cache uses the helpers, the query uses the mesh.
    NavDetail::PassThroughCompressor compressor;
    dtTileCacheAlloc allocator;
    NavDetail::AreaFlagsProcess meshProcess;
    std::unique_ptr<dtNavMesh, NavDetail::NavMeshDeleter> navMesh;
    std::unique_ptr<dtTileCache, NavDetail::TileCacheDeleter> tileCache;
    std::unique_ptr<dtNavMeshQuery, NavDetail::QueryDeleter> query;

    // Search box for placing points of this agent size on the mesh.
    glm::vec3 PlacementExtents() const;
    // Nearest polygon within the box around the point; 0 when there is none.
    dtPolyRef Nearest(const glm::vec3& point, const glm::vec3& halfExtents, const dtQueryFilter& filter,
                      glm::vec3& nearest) const;
    // Area id of a polygon, -1 for an invalid one.
    int AreaOf(dtPolyRef ref) const;
    // Runs the search and fills the path; false when no path exists.
    bool FindPath(const glm::vec3& source, dtPolyRef startRef, const glm::vec3& target, dtPolyRef endRef,
                  const dtQueryFilter& filter, NavMeshPath& path) const;
    // Straight corners along a polygon corridor from start to end.
    void Corners(const glm::vec3& start, const glm::vec3& end, const dtPolyRef* polys, int count,
                 std::vector<glm::vec3>& corners) const;
};

}  // namespace Engine

/*
 * Turns a triangle soup into a tiled navigation mesh that obstacles can carve later. Build checks
 * the settings, picks a tile size, voxelises the tiles into compressed layers, makes polygons from
 * each layer and hands both to a Detour tile cache and mesh. The two heavy steps run on several
 * threads, each work item filling its own result slot; adding to the cache and mesh stays on the
 * calling thread. Between the steps the buffers are raw pointers, so failure paths must free them
 * until the cache and mesh take over. BuildFromScene gathers its input from a world, then calls
 * Build.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "platform/core/World.h"
#include "platform/navigation/NavMeshModifierVolume.h"
#include "platform/navigation/internal/DetourMesh.h"
#include "platform/navigation/internal/RecastSpace.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"

namespace Engine {

namespace {

// Tile and polygon ids share 22 bits of a 32-bit polygon reference; the rest is the salt.
constexpr int IdBits = 22;
// 8 bits let a tile address 256 polygons; Build refuses a split that leaves fewer.
constexpr int MinPolygonBits = 8;
constexpr int MaxTileSize = 255;  // a tile layer stores its size in a byte

// Gives each built mesh its own number, starting at 1. It is atomic so that builds running on
// different threads cannot draw the same one.
std::atomic<long long> nextSerial{1};

// Recast objects must go back through the free function of their own type. The overloads let one
// deleter serve all three, also when an exception leaves BuildTile halfway.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// A buffer from Detour's allocator. It has no destructor and copies share the pointer, so whoever
// holds the last use must call dtFree once or pass the buffer to the tile cache or mesh.
struct LayerBlob {
    unsigned char* data = nullptr;
    int size = 0;
};

// Bits needed to number that many things: 8 gives bit_width(7) = 3, 9 gives bit_width(8) = 4. 0
// and 1 give 0, which also keeps value - 1 from wrapping around.
int CeilLog2(unsigned value) { return value <= 1 ? 0 : std::bit_width(value - 1); }

void Validate(const NavMeshBuildSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    // The climb and slope tests are written as negated comparisons so that NaN, which fails every
    // comparison, is rejected too. A climb of 0 is allowed.
    if (!positive(s.agentRadius) || !positive(s.agentHeight) || !positive(s.cellSize) || !positive(s.cellHeight) ||
        !(s.agentClimb >= 0.0f) || !(s.agentSlope > 0.0f && s.agentSlope < 90.0f))
        throw std::invalid_argument(
            "NavMeshBuilder: agent radius, height, cell size and cell height must be positive, the climb not "
            "negative and the slope between 0 and 90 degrees");
    if (s.tileSize < 8 || s.tileSize > MaxTileSize)
        throw std::invalid_argument("NavMeshBuilder: tile size " + std::to_string(s.tileSize) +
                                    " is outside 8.." + std::to_string(MaxTileSize));
    if (s.maxObstacles < 1) throw std::invalid_argument("NavMeshBuilder: maxObstacles must be at least 1");
    // Recast expects a walkable height of at least 3 voxels. With the default cell height of 0.1
    // the agent must be at least about 0.3 high.
    if (s.agentHeight / s.cellHeight < 3.0f)
        throw std::invalid_argument("NavMeshBuilder: the agent height must span at least 3 cell heights");
}

// Everything the per-tile voxel work needs, shared read-only between the build threads.
struct TileGrid {
    // Held by reference, so the geometry must outlive the grid; Build keeps both as locals, the
    // geometry declared first.
    const NavDetail::RecastGeometry& geometry;
    rcConfig config{};
    glm::vec3 origin{0.0f};
    int tilesX = 0;
    int tilesZ = 0;
    std::vector<std::vector<int>> trianglesOfTile;

    float TileWorldSize() const { return static_cast<float>(config.tileSize) * config.cs; }

    TileGrid(const NavDetail::RecastGeometry& geom, const NavMeshBuildSettings& s, int tileSize) : geometry(geom) {
        config.cs = s.cellSize;
        config.ch = s.cellHeight;
        config.walkableSlopeAngle = s.agentSlope;
        // Height and radius round up and the climb rounds down, so voxel rounding makes the agent
        // larger and less able, not the reverse. The defaults give height 2.0 / 0.1 = 20, climb
        // 0.4 / 0.1 = 4 and radius 0.5 / 0.3 = 1.67, hence 2 cells.
        config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        config.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
        config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        config.tileSize = tileSize;
        // Each tile is voxelised with a margin, so that erosion by the agent radius at its edge
        // sees the geometry of the neighbouring tiles. With a radius of 2 cells the border is 5,
        // and a tile of 64 cells becomes a field of 74.
        config.borderSize = config.walkableRadius + 3;
        config.width = tileSize + config.borderSize * 2;
        config.height = tileSize + config.borderSize * 2;
        origin = geom.boundsMin;
        glm::vec3 extent = geom.boundsMax - geom.boundsMin;
        // A partly filled last tile counts as a whole one: an extent of 50 with tiles of 19.2
        // needs 3. An extent of 0 would give no tile, hence the minimum of 1.
        tilesX = std::max(1, static_cast<int>(std::ceil(extent.x / TileWorldSize())));
        tilesZ = std::max(1, static_cast<int>(std::ceil(extent.z / TileWorldSize())));
        BucketTriangles();
    }

    // Lists for each tile the triangles whose bounding rectangle, widened by the border, touches
    // it, so a triangle near an edge lands in several lists. With tiles of 19.2 and a border of
    // 1.5, one spanning x 18 to 19 from the origin reaches 20.5 and goes to tiles 0 and 1.
    // BuildTile reads nothing but its own list.
    void BucketTriangles() {
        trianglesOfTile.assign(static_cast<std::size_t>(tilesX * tilesZ), {});
        const float border = static_cast<float>(config.borderSize) * config.cs;
        const auto& v = geometry.vertices;
        const int count = static_cast<int>(geometry.triangles.size() / 3);
        for (int t = 0; t < count; ++t) {
            float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
            for (int k = 0; k < 3; ++k) {
                const float* p = &v[geometry.triangles[t * 3 + k] * 3];
                minX = std::min(minX, p[0]);
                maxX = std::max(maxX, p[0]);
                minZ = std::min(minZ, p[2]);
                maxZ = std::max(maxZ, p[2]);
            }
            auto tileOf = [&](float value, float originValue, int limit) {
                // Widening by the border pushes edge triangles outside the grid, to tile -1 for
                // example; the clamp brings them back to the outermost tile.
                return std::clamp(static_cast<int>(std::floor((value - originValue) / TileWorldSize())), 0, limit - 1);
            };
            int x0 = tileOf(minX - border, origin.x, tilesX), x1 = tileOf(maxX + border, origin.x, tilesX);
            int z0 = tileOf(minZ - border, origin.z, tilesZ), z1 = tileOf(maxZ + border, origin.z, tilesZ);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) trianglesOfTile[z * tilesX + x].push_back(t);
        }
    }

    // Voxelises one tile and returns its walkable layers, ready for the tile cache.
    std::vector<LayerBlob> BuildTile(int tx, int tz, rcContext& ctx, dtTileCacheCompressor& compressor) const {
        std::vector<LayerBlob> blobs;
        const std::vector<int>& mine = trianglesOfTile[tz * tilesX + tx];
        // A tile without triangles has no layers and later takes up no tile id.
        if (mine.empty()) return blobs;

        rcConfig cfg = config;
        const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
        // The field covers the tile plus the border on all four sides. The border cells are
        // dropped again when the layers are built, so neighbouring tiles meet without overlapping.
        cfg.bmin[0] = origin.x + static_cast<float>(tx) * TileWorldSize() - border;
        cfg.bmin[1] = geometry.boundsMin.y;
        cfg.bmin[2] = origin.z + static_cast<float>(tz) * TileWorldSize() - border;
        cfg.bmax[0] = origin.x + static_cast<float>(tx + 1) * TileWorldSize() + border;
        // Leaves room for one agent height above the highest geometry.
        cfg.bmax[1] = geometry.boundsMax.y + static_cast<float>(cfg.walkableHeight) * cfg.ch;
        cfg.bmax[2] = origin.z + static_cast<float>(tz + 1) * TileWorldSize() + border;

        std::vector<int> tris;
        std::vector<unsigned char> areas;
        tris.reserve(mine.size() * 3);
        areas.reserve(mine.size());
        for (int t : mine) {
            tris.insert(tris.end(), geometry.triangles.begin() + t * 3, geometry.triangles.begin() + t * 3 + 3);
            areas.push_back(geometry.areas[t]);
        }

        RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            throw std::runtime_error("NavMeshBuilder: out of memory for a tile heightfield");
        const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
        if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), vertexCount, tris.data(), areas.data(),
                                  static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
            throw std::runtime_error("NavMeshBuilder: rasterising a tile failed");
        // The order matters: the first filter makes low obstacles within the climb walkable again,
        // and the next two then remove ledges and spans with too little headroom, including among
        // those just restored.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

        RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
        if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
            throw std::runtime_error("NavMeshBuilder: building a compact heightfield failed");
        // The compact field has taken over what is needed, so the voxel spans are released early;
        // up to four tiles can be in work at once.
        solid.reset();
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
            throw std::runtime_error("NavMeshBuilder: eroding a tile failed");
        // Marking relabels only spans that are still walkable, so a volume cannot bring back
        // ground removed by the filters or the erosion. Where volumes overlap, the later one in
        // the list wins.
        for (const auto& volume : geometry.volumes)
            rcMarkConvexPolyArea(&ctx, volume.footprint.data(), static_cast<int>(volume.footprint.size() / 3),
                                 volume.minY, volume.maxY, volume.area, *compact);

        RecastPtr<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
        if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, cfg.borderSize, cfg.walkableHeight, *layers))
            throw std::runtime_error("NavMeshBuilder: building tile layers failed");

        for (int i = 0; i < layers->nlayers; ++i) {
            const rcHeightfieldLayer& layer = layers->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            // Detour's tile grid is x by y on the ground plane, so the z index of the tile goes
            // into ty. These three numbers identify the layer, and its polygons carry the same
            // ones.
            header.ty = tz;
            header.tlayer = i;
            std::copy(layer.bmin, layer.bmin + 3, header.bmin);
            std::copy(layer.bmax, layer.bmax + 3, header.bmax);
            // These fields are single bytes, which is why the tile size is capped at 255.
            header.width = static_cast<unsigned char>(layer.width);
            header.height = static_cast<unsigned char>(layer.height);
            header.minx = static_cast<unsigned char>(layer.minx);
            header.maxx = static_cast<unsigned char>(layer.maxx);
            header.miny = static_cast<unsigned char>(layer.miny);
            header.maxy = static_cast<unsigned char>(layer.maxy);
            header.hmin = static_cast<unsigned short>(layer.hmin);
            header.hmax = static_cast<unsigned short>(layer.hmax);
            LayerBlob blob;
            if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                     &blob.data, &blob.size))) {
                // The exception discards the list, so the layers already stored for this tile are
                // freed here; BuildAllTiles can free only the tiles that were returned.
                for (auto& b : blobs) dtFree(b.data);
                throw std::runtime_error("NavMeshBuilder: storing a tile layer failed");
            }
            blobs.push_back(blob);
        }
        return blobs;
    }
};

// Runs work(i) for i in [0, count) on a few threads; the first exception thrown is rethrown here.
template <class Work>
void ParallelFor(int count, Work&& work) {
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    auto run = [&] {
        // Threads draw the next index from a shared counter, so a slow item does not hold up the
        // others. After a failure no new item starts, though items already running finish.
        for (int i = next++; i < count && !failed; i = next++) {
            try {
                work(i);
            } catch (...) {
                // The exchange lets only the first failing thread write the exception pointer. It
                // is read after the joins, so it needs no lock.
                if (!failed.exchange(true)) failure = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0 when it is unknown, hence the lower bound of 1. The
    // calling thread works too, so the pool gets one thread fewer; with a count of 0 nothing runs.
    int threads = std::min(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)), count);
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

// Voxelises every tile; layers come back per tile.
std::vector<std::vector<LayerBlob>> BuildAllTiles(const TileGrid& grid, dtTileCacheCompressor& compressor) {
    const int tileCount = grid.tilesX * grid.tilesZ;
    std::vector<std::vector<LayerBlob>> result(static_cast<std::size_t>(tileCount));
    try {
        ParallelFor(tileCount, [&](int i) {
            // Each item gets its own context, with logging and timers off, so the threads do not
            // share one.
            rcContext ctx(false);
            result[i] = grid.BuildTile(i % grid.tilesX, i / grid.tilesX, ctx, compressor);
        });
    } catch (...) {
        // ParallelFor has joined its threads before it throws, so no slot is still being written
        // while the finished tiles are freed.
        for (auto& tile : result)
            for (auto& blob : tile) dtFree(blob.data);
        throw;
    }
    return result;
}

struct TileCacheDeleter {
    dtTileCacheAlloc* alloc;
    void operator()(dtTileCacheLayer* p) const { dtFreeTileCacheLayer(alloc, p); }
    void operator()(dtTileCacheContourSet* p) const { dtFreeTileCacheContourSet(alloc, p); }
    void operator()(dtTileCachePolyMesh* p) const { dtFreeTileCachePolyMesh(alloc, p); }
};

// The polygons of one stored layer, made the way the tile cache remakes them after a carve, so that the first
// build can run on several threads. Null data when the layer holds no polygon.
LayerBlob BuildLayerPolygons(const LayerBlob& layerData, const dtTileCacheParams& params,
                             dtTileCacheCompressor& compressor, NavDetail::AreaFlagsProcess& process) {
    // Declared before the smart pointers below, because their deleters hold its address and they
    // must be destroyed first.
    dtTileCacheAlloc alloc;
    TileCacheDeleter free{&alloc};
    // Truncation matches the floor in TileGrid for the same climb, so both stages use the same
    // number of voxels.
    const int climb = static_cast<int>(params.walkableClimb / params.ch);
    dtTileCacheLayer* rawLayer = nullptr;
    if (dtStatusFailed(dtDecompressTileCacheLayer(&alloc, &compressor, layerData.data, layerData.size, &rawLayer)))
        throw std::runtime_error("NavMeshBuilder: reading a tile layer failed");
    std::unique_ptr<dtTileCacheLayer, TileCacheDeleter> layer(rawLayer, free);
    std::unique_ptr<dtTileCacheContourSet, TileCacheDeleter> contours(dtAllocTileCacheContourSet(&alloc), free);
    std::unique_ptr<dtTileCachePolyMesh, TileCacheDeleter> polys(dtAllocTileCachePolyMesh(&alloc), free);
    if (!contours || !polys || dtStatusFailed(dtBuildTileCacheRegions(&alloc, *layer, climb)) ||
        dtStatusFailed(dtBuildTileCacheContours(&alloc, *layer, climb, params.maxSimplificationError, *contours)) ||
        dtStatusFailed(dtBuildTileCachePolyMesh(&alloc, *contours, *polys)))
        throw std::runtime_error("NavMeshBuilder: building the polygons of a tile failed");
    LayerBlob result;
    if (polys->npolys == 0) return result;
    // Polygon indices must fit the bits chosen in Build, so maxPolygons has to be set before this
    // runs.
    if (polys->npolys > process.maxPolygons)
        throw std::runtime_error("NavMeshBuilder: a tile has " + std::to_string(polys->npolys) +
                                 " polygons, more than the " + std::to_string(process.maxPolygons) +
                                 " its ids can address; use a smaller tile size");

    const dtTileCacheLayerHeader& header = *layer->header;
    dtNavMeshCreateParams create{};
    create.verts = polys->verts;
    create.vertCount = polys->nverts;
    create.polys = polys->polys;
    create.polyAreas = polys->areas;
    create.polyFlags = polys->flags;
    create.polyCount = polys->npolys;
    create.nvp = DT_VERTS_PER_POLYGON;
    create.walkableHeight = params.walkableHeight;
    create.walkableRadius = params.walkableRadius;
    create.walkableClimb = params.walkableClimb;
    create.tileX = header.tx;
    create.tileY = header.ty;
    create.tileLayer = header.tlayer;
    create.cs = params.cs;
    create.ch = params.ch;
    create.buildBvTree = false;
    std::copy(header.bmin, header.bmin + 3, create.bmin);
    std::copy(header.bmax, header.bmax + 3, create.bmax);
    // The create parameters point to the same area and flag arrays, so what the process writes
    // there ends up in the tile data. It must therefore run before dtCreateNavMeshData.
    process.process(&create, polys->areas, polys->flags);
    if (!dtCreateNavMeshData(&create, &result.data, &result.size))
        throw std::runtime_error("NavMeshBuilder: storing the polygons of a tile failed");
    return result;
}

// Grows the tiles until the grid, with room for a few layers per tile, leaves enough bits for the polygons.
int ChooseTileSize(const NavDetail::RecastGeometry& geom, const NavMeshBuildSettings& s) {
    constexpr int expectedLayersPerTile = 2;
    int tileSize = s.tileSize;
    glm::vec3 extent = geom.boundsMax - geom.boundsMin;
    while (true) {
        float world = static_cast<float>(tileSize) * s.cellSize;
        // The small minimum extent keeps flat or thin geometry at one tile instead of zero.
        auto tiles = static_cast<unsigned>(std::ceil(std::max(extent.x, 1e-3f) / world) *
                                           std::ceil(std::max(extent.z, 1e-3f) / world));
        // Leaves at least 10 bits, or 1024 polygons per tile, which allows up to 2048 tiles at two
        // layers each. For 100 tiles, 200 layers take 8 bits and 14 remain. This is an estimate;
        // Build splits the bits again from the real layer count.
        if (IdBits - CeilLog2(tiles * expectedLayersPerTile) >= 10) return tileSize;
        if (tileSize == MaxTileSize)
            throw std::invalid_argument("NavMeshBuilder: the geometry is too large for the tile ids; use a larger "
                                        "cell size");
        // Doubling stops at the limit: 64, 128, 255. Once 255 has been tried and is still too
        // small, the check above throws.
        tileSize = std::min(MaxTileSize, tileSize * 2);
    }
}

}  // namespace

// Throws std::invalid_argument for settings or geometry it cannot handle and std::runtime_error
// when a Recast or Detour step fails; the caller never gets a partly filled mesh.
std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
    Validate(settings);
    NavDetail::RecastGeometry geometry = NavDetail::ToRecastGeometry(input, settings.agentSlope);

    auto impl = std::make_unique<NavMesh::Impl>();
    impl->settings = settings;
    impl->serial = nextSerial++;

    TileGrid grid(geometry, settings, ChooseTileSize(geometry, settings));
    // Records the tile size really used, which can be larger than the requested one. The
    // parameters below take it from the grid for the same reason.
    impl->settings.tileSize = grid.config.tileSize;
    std::vector<std::vector<LayerBlob>> tiles = BuildAllTiles(grid, impl->compressor);

    unsigned layerCount = 0;
    for (auto& tile : tiles) layerCount += static_cast<unsigned>(tile.size());
    auto freeAll = [&] {
        for (auto& tile : tiles)
            for (auto& blob : tile) dtFree(blob.data);
        tiles.clear();
    };
    // Each layer takes a tile id of its own. 300 layers need 9 bits, which leaves 13 bits, or 8192
    // polygons per tile; at least one bit is kept even for a single layer. Detour wants 10 bits of
    // salt, exactly what the 22 id bits leave of 32.
    const int tileBits = std::max(1, CeilLog2(std::max(layerCount, 1u)));
    const int polygonBits = IdBits - tileBits;
    if (polygonBits < MinPolygonBits) {
        freeAll();
        throw std::invalid_argument("NavMeshBuilder: " + std::to_string(layerCount) +
                                    " tile layers leave too few bits for polygon ids; use a larger tile size");
    }

    dtTileCacheParams cacheParams{};
    // Cache and mesh share the grid's origin and tile size, so a tile index means the same square
    // in all three.
    NavDetail::ToRecast(grid.origin, cacheParams.orig);
    cacheParams.cs = settings.cellSize;
    cacheParams.ch = settings.cellHeight;
    cacheParams.width = grid.config.tileSize;
    cacheParams.height = grid.config.tileSize;
    // The tile cache takes the agent's size in world units, unlike the grid's configuration, which
    // counts voxels.
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.agentClimb;
    cacheParams.maxSimplificationError = 1.3f;
    cacheParams.maxTiles = 1 << tileBits;
    cacheParams.maxObstacles = settings.maxObstacles;

    dtNavMeshParams meshParams{};
    NavDetail::ToRecast(grid.origin, meshParams.orig);
    meshParams.tileWidth = grid.TileWorldSize();
    meshParams.tileHeight = grid.TileWorldSize();
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polygonBits;
    // Must be set before the polygons are built, as BuildLayerPolygons checks against it.
    impl->meshProcess.maxPolygons = meshParams.maxPolys;

    impl->tileCache.reset(dtAllocTileCache());
    impl->navMesh.reset(dtAllocNavMesh());
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->tileCache || !impl->navMesh || !impl->query ||
        dtStatusFailed(impl->tileCache->init(&cacheParams, &impl->allocator, &impl->compressor, &impl->meshProcess)) ||
        dtStatusFailed(impl->navMesh->init(&meshParams)) ||
        dtStatusFailed(impl->query->init(impl->navMesh.get(), NavDetail::MaxSearchNodes))) {
        freeAll();
        throw std::runtime_error("NavMeshBuilder: initialising the navigation mesh failed");
    }

    std::vector<LayerBlob> layers;
    for (auto& tile : tiles)
        for (auto& blob : tile) layers.push_back(blob);
    tiles.clear();
    // Runs parallel to the layers: entry i holds the polygons of layer i, or null data when the
    // layer has none.
    std::vector<LayerBlob> polygons(layers.size());
    try {
        ParallelFor(static_cast<int>(layers.size()), [&](int i) {
            polygons[i] = BuildLayerPolygons(layers[i], cacheParams, impl->compressor, impl->meshProcess);
        });
    } catch (...) {
        for (auto& blob : layers) dtFree(blob.data);
        // Slots that failed or were never reached still hold null, which dtFree accepts.
        for (auto& blob : polygons) dtFree(blob.data);
        throw;
    }
    // From here the tile cache and the mesh own the data, whatever fails.
    bool added = true;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Adding a layer to the cache only stores it for later carving and makes no polygons, so
        // the finished polygon tile is added to the mesh separately.
        if (dtStatusFailed(
                impl->tileCache->addTile(layers[i].data, layers[i].size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // A refused tile stays with the caller, so it is freed here. The loop goes on after a
            // failure so that each remaining buffer is either taken over or freed before the
            // throw.
            dtFree(layers[i].data);
            added = false;
        }
        if (polygons[i].data &&
            dtStatusFailed(impl->navMesh->addTile(polygons[i].data, polygons[i].size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(polygons[i].data);
            added = false;
        }
    }
    if (!added) throw std::runtime_error("NavMeshBuilder: adding the tiles failed");

    return std::make_unique<NavMesh>(std::move(impl));
}

std::unique_ptr<NavMesh> NavMeshBuilder::BuildFromScene(World& world, const NavMeshBuildSettings& settings,
                                                       int layerMask) {
    NavMeshBuildInput input;
    // Only vertices and indices are collected; triangleAreas stays empty, so all scene geometry is
    // of area 0 and other areas come from the volumes alone.
    world.Module<PhysicsWorld>().CollectStaticTriangles(input.vertices, input.indices, layerMask);
    if (input.indices.empty())
        throw std::invalid_argument("NavMeshBuilder: the scene has no static colliders on layer mask " +
                                    std::to_string(layerMask));
    // Volumes that are destroyed, inactive or disabled at this moment are left out; later changes
    // to a volume do not reach the finished mesh by themselves.
    for (Component* component : world.ComponentsInCreationOrder())
        if (auto* volume = dynamic_cast<NavMeshModifierVolume*>(component);
            volume && volume->IsAlive() && volume->IsActiveAndEnabled())
            input.volumes.push_back(volume->VolumeInWorld());
    auto mesh = Build(input, settings);
    // The mesh is tied to the scene that is active when the build ends, whichever scenes its
    // colliders came from.
    mesh->SetSourceScene(&world.Scenes().ActiveScene());
    return mesh;
}

}  // namespace Engine

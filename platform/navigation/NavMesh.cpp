/*
 * Answers point, path, line, wall and random-point queries on a Detour mesh, and holds the hooks
 * that fill in area numbers and flags while a tile is rebuilt. A query turns the caller's filter
 * into a Detour filter, finds the polygon under its starting point with Nearest, runs the Detour
 * search in Recast coordinates and converts the answer back. The two halves meet in the polygon
 * flags: the rebuild sets one bit for an area, and the filter's mask selects by that same bit.
 * FindPath and Corners work on polygons already found, so callers must place both ends first.
 */
#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include <recastnavigation/DetourNavMeshBuilder.h>

#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/navigation/internal/DetourMesh.h"
#include "platform/navigation/internal/RecastSpace.h"

namespace Engine {

namespace NavDetail {

// Stores the bytes as they are. The size test comes before the copy, so a buffer that is too small
// fails with nothing written to it or to compressedSize.
dtStatus PassThroughCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                         const int maxCompressedSize, int* compressedSize) {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus PassThroughCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                           unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

// Runs on the polygons of a tile before its mesh data is created. It replaces each Recast area id
// with the engine's area number and sets the flag bit that query filters test.
void AreaFlagsProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    if (params->polyCount > maxPolygons) {
        Debug::LogError("NavMesh: carving tile {0},{1} makes {2} polygons, more than the {3} its ids can address; "
                        "the tile stays as it was",
                        params->tileX, params->tileY, params->polyCount, maxPolygons);
        // No polygons makes the rebuild fail, which leaves the tile in place uncarved.
        params->polyCount = 0;
        return;
    }
    for (int i = 0; i < params->polyCount; ++i) {
        int area = FromRecastArea(polyAreas[i]);
        // Flags of 0 share no bit with an include mask, so a polygon of an unknown area stays in
        // the tile but passes no filter.
        if (!NavMeshAreas::IsValid(area)) {
            polyAreas[i] = 0;
            polyFlags[i] = 0;
            continue;
        }
        polyAreas[i] = static_cast<unsigned char>(area);
        // Area 3 gets flags 1 << 3 = 8. The flags are 16 bits wide, so the number must stay below
        // 16 for its bit to survive the cast.
        polyFlags[i] = static_cast<unsigned short>(1u << area);
    }
}

// Bit n of the mask admits area n, matching the flags set by AreaFlagsProcess: a mask of 5 admits
// areas 0 and 2. Bits above the lowest 16 are dropped, as the polygon flags have no room for them.
dtQueryFilter ToDetourFilter(const NavMeshQueryFilter& filter) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(filter.areaMask & 0xFFFF));
    f.setExcludeFlags(0);
    for (int i = 0; i < NavMeshAreas::Count; ++i) f.setAreaCost(i, filter.areaCosts[i]);
    return f;
}

}  // namespace NavDetail

using NavDetail::FromRecast;
using NavDetail::ToRecast;

// Half sizes of the box in which a point counts as near the mesh. An agent radius of 0.75 gives
// 1.5 sideways, while 0.3 would give 0.6 and is raised to the minimum of 1.
glm::vec3 NavMesh::Impl::PlacementExtents() const {
    float horizontal = std::max(1.0f, 2.0f * settings.agentRadius);
    return {horizontal, std::max(1.0f, settings.agentHeight), horizontal};
}

// Returns 0 and leaves nearest untouched when nothing is found. The box selects candidate polygons
// and does not bound the distance of the result, so a caller with a strict limit must measure it.
dtPolyRef NavMesh::Impl::Nearest(const glm::vec3& point, const glm::vec3& halfExtents, const dtQueryFilter& filter,
                                 glm::vec3& nearest) const {
    float center[3], extents[3], found[3];
    ToRecast(point, center);
    NavDetail::ExtentsToRecast(halfExtents, extents);
    dtPolyRef ref = 0;
    // An empty box is a success with a zero reference in Detour, so the status alone does not tell
    // whether a polygon was found.
    if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, found)) || ref == 0) return 0;
    nearest = FromRecast(found);
    return ref;
}

// Gives -1 when the reference no longer resolves, for instance after its tile was rebuilt.
int NavMesh::Impl::AreaOf(dtPolyRef ref) const {
    unsigned char area = 0;
    if (dtStatusFailed(navMesh->getPolyArea(ref, &area))) return -1;
    return area;
}

// Pulls a string tight through the polygon corridor, so the corners are the start, the turning
// points and the end. Crossing from one polygon to the next adds no corner by itself.
void NavMesh::Impl::Corners(const glm::vec3& start, const glm::vec3& end, const dtPolyRef* polys, int count,
                            std::vector<glm::vec3>& corners) const {
    constexpr int maxCorners = 256;
    float straight[maxCorners * 3];
    int straightCount = 0;
    float s[3], e[3];
    ToRecast(start, s);
    ToRecast(end, e);
    corners.clear();
    // The status is not needed: a failed search leaves the count at 0, and FindPath treats an
    // empty corner list as failure. A route with more than 256 corners is cut at that number.
    query->findStraightPath(s, e, polys, count, straight, nullptr, nullptr, &straightCount, maxCorners, 0);
    for (int i = 0; i < straightCount; ++i) corners.push_back(FromRecast(&straight[i * 3]));
}

// Both references must come from Nearest with the same filter. Polygons and status are written
// last, once corners exist, so a failure leaves the path as ClearCorners made it apart from the
// serial.
bool NavMesh::Impl::FindPath(const glm::vec3& source, dtPolyRef startRef, const glm::vec3& target, dtPolyRef endRef,
                             const dtQueryFilter& filter, NavMeshPath& path) const {
    path.ClearCorners();
    path.meshSerial = serial;
    dtPolyRef polys[NavDetail::MaxPathPolygons];
    int count = 0;
    float s[3], e[3];
    ToRecast(source, s);
    ToRecast(target, e);
    dtStatus status = query->findPath(startRef, endRef, s, e, &filter, polys, &count, NavDetail::MaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    glm::vec3 end = target;
    // When the goal cannot be reached, Detour returns the way to the polygon nearest to it.
    // Polygons 7, 9, 12 with an endRef of 20 are therefore a partial path, and its end moves to
    // the point of polygon 12 closest to the target.
    bool partial = polys[count - 1] != endRef;
    if (partial) {
        float closest[3];
        if (dtStatusFailed(query->closestPointOnPoly(polys[count - 1], e, closest, nullptr))) return false;
        end = FromRecast(closest);
    }
    Corners(source, end, polys, count, path.corners);
    if (path.corners.empty()) return false;
    path.polygons.assign(polys, polys + count);
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
NavMesh::~NavMesh() = default;

const NavMeshBuildSettings& NavMesh::Settings() const { return impl->settings; }

int NavMesh::TileCount() const {
    const dtNavMesh& mesh = *impl->navMesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // The slots are a fixed pool, and a slot without a header holds no tile.
        if (tile && tile->header) ++count;
    }
    return count;
}

int NavMesh::PolygonCount() const {
    const dtNavMesh& mesh = *impl->navMesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

namespace {

// The negated comparison also catches NaN, which compares false with everything; the second test
// rejects infinity.
void RequireDistance(float distance, const char* caller) {
    if (!(distance >= 0.0f) || !std::isfinite(distance))
        throw std::invalid_argument(std::string(caller) + ": the distance must be finite and not negative, got " +
                                    std::to_string(distance));
}

}  // namespace

bool NavMesh::SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance,
                             const NavMeshQueryFilter& filter) const {
    RequireDistance(maxDistance, "NavMesh::SamplePosition");
    hit = NavMeshHit{};
    dtQueryFilter f = NavDetail::ToDetourFilter(filter);
    glm::vec3 nearest;
    dtPolyRef ref = impl->Nearest(source, glm::vec3(maxDistance), f, nearest);
    if (!ref) return false;
    // The box reaches further at its corners than maxDistance. With a limit of 2, a point 1.9 away
    // on two axes is inside the box but about 2.69 away, and is refused.
    float distance = glm::distance(source, nearest);
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.normal = glm::vec3(0.0f, 1.0f, 0.0f);
    hit.distance = distance;
    hit.mask = 1 << impl->AreaOf(ref);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const glm::vec3& source, const glm::vec3& target, const NavMeshQueryFilter& filter,
                            NavMeshPath& path) const {
    path.ClearCorners();
    dtQueryFilter f = NavDetail::ToDetourFilter(filter);
    glm::vec3 start, end;
    dtPolyRef startRef = impl->Nearest(source, impl->PlacementExtents(), f, start);
    dtPolyRef endRef = impl->Nearest(target, impl->PlacementExtents(), f, end);
    if (!startRef || !endRef) return false;
    return impl->FindPath(start, startRef, end, endRef, f, path);
}

// A return of false covers both a free line and a failed search; hit.position is filled in only
// for the free line.
bool NavMesh::Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit,
                      const NavMeshQueryFilter& filter) const {
    hit = NavMeshHit{};
    dtQueryFilter f = NavDetail::ToDetourFilter(filter);
    glm::vec3 start;
    dtPolyRef startRef = impl->Nearest(source, impl->PlacementExtents(), f, start);
    if (!startRef) {
        hit.position = source;
        hit.distance = 0.0f;
        hit.hit = true;
        return true;
    }
    float s[3], e[3], t = 0.0f, normal[3] = {0, 0, 0};
    ToRecast(start, s);
    ToRecast(target, e);
    dtPolyRef visited[NavDetail::MaxPathPolygons];
    int visitedCount = 0;
    if (dtStatusFailed(impl->query->raycast(startRef, s, e, &f, &t, normal, visited, &visitedCount,
                                            NavDetail::MaxPathPolygons)))
        return false;
    dtPolyRef last = visitedCount > 0 ? visited[visitedCount - 1] : startRef;
    hit.mask = 1 << impl->AreaOf(last);
    // Detour leaves t at FLT_MAX when the walk reaches the end without meeting a wall. The walk
    // ignores height, so the end takes its y from the last polygon and keeps the target's y if
    // that lookup fails.
    if (t == FLT_MAX) {
        hit.position = target;
        float height = target.y;
        if (dtStatusSucceed(impl->query->getPolyHeight(last, e, &height))) hit.position.y = height;
        hit.distance = glm::distance(start, hit.position);
        return false;
    }
    // Here t is the fraction of the way walked: from x = 2 toward x = 10, a t of 0.25 stops at x =
    // 4.
    hit.position = start + (target - start) * t;
    hit.distance = glm::distance(start, hit.position);
    hit.normal = FromRecast(normal);
    hit.hit = true;
    return true;
}

bool NavMesh::FindClosestEdge(const glm::vec3& source, NavMeshHit& hit, const NavMeshQueryFilter& filter,
                              float maxDistance) const {
    RequireDistance(maxDistance, "NavMesh::FindClosestEdge");
    hit = NavMeshHit{};
    dtQueryFilter f = NavDetail::ToDetourFilter(filter);
    glm::vec3 start;
    dtPolyRef startRef = impl->Nearest(source, impl->PlacementExtents(), f, start);
    if (!startRef) return false;
    float s[3], wall[3], normal[3], distance = 0.0f;
    ToRecast(start, s);
    if (dtStatusFailed(impl->query->findDistanceToWall(startRef, s, maxDistance, &f, &distance, wall, normal)))
        return false;
    // With no wall in range Detour reports the search radius itself as the distance and gives no
    // usable wall point, so equality counts as nothing found.
    if (distance >= maxDistance) return false;
    hit.position = FromRecast(wall);
    hit.normal = FromRecast(normal);
    hit.distance = distance;
    hit.mask = 1 << impl->AreaOf(startRef);
    hit.hit = true;
    return true;
}

namespace {
// Detour wants [0, 1); the engine's generator includes 1.
float RandomFraction() { return std::min(Random::Value(), 0.99999994f); }
}  // namespace

bool NavMesh::RandomPointAround(const glm::vec3& center, float radius, glm::vec3& result,
                                const NavMeshQueryFilter& filter) const {
    RequireDistance(radius, "NavMesh::RandomPointAround");
    dtQueryFilter f = NavDetail::ToDetourFilter(filter);
    glm::vec3 start;
    // The box grows with the radius, so a centre off the mesh can still find a start. The circle
    // stays around the given centre, not around that start.
    dtPolyRef startRef = impl->Nearest(center, glm::max(glm::vec3(radius), impl->PlacementExtents()), f, start);
    if (!startRef) return false;
    float s[3];
    ToRecast(start, s);
    auto inside = [&](const glm::vec3& p) { return glm::length(glm::vec2(p.x - center.x, p.z - center.z)) <= radius; };
    // The search picks a whole polygon reachable within the circle and a point anywhere on it; a point outside the
    // circle is pulled toward the centre to a random distance within it, on the same polygon.
    constexpr int attempts = 8;
    for (int i = 0; i < attempts; ++i) {
        dtPolyRef ref = 0;
        float point[3];
        if (dtStatusFailed(impl->query->findRandomPointAroundCircle(startRef, s, radius, &f, &RandomFraction, &ref,
                                                                    point)))
            return false;
        glm::vec3 candidate = FromRecast(point);
        if (!inside(candidate)) {
            glm::vec3 offset = candidate - center;
            offset.y = 0.0f;
            // The square root spreads points evenly over the circle's area instead of crowding the
            // middle: radius 4 and a fraction of 0.25 give a distance of 2. The length cannot be
            // 0, since the candidate lies outside the radius.
            glm::vec3 pulled = center + offset * (radius * std::sqrt(RandomFraction()) / glm::length(offset));
            float target[3], closest[3];
            ToRecast(pulled, target);
            if (dtStatusFailed(impl->query->closestPointOnPoly(ref, target, closest, nullptr))) continue;
            candidate = FromRecast(closest);
        }
        // Returning the pulled point to its polygon can push it out of the circle again, so it is
        // tested once more and a miss costs one of the eight attempts.
        if (inside(candidate)) {
            result = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace Engine

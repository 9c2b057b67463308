/*
 * Keeps one navigation mesh per agent type and, each frame, brings the holes carved in them in
 * line with the obstacles before it moves the agents. An obstacle's recorded carves are compared
 * with its present shape: outdated ones become pending removals, missing ones become waiting
 * carves. Both are handed to the mesh's tile cache within a frame budget, and the cache then
 * rebuilds its tiles. Carves and removals name their mesh by serial, not by agent type, so that
 * those of a replaced mesh are not applied to its successor.
 */
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/internal/DetourMesh.h"
#include "platform/navigation/internal/RecastSpace.h"

namespace Engine {

namespace {

// Obstacle requests handed to one tile cache per frame. A request touches at most 8 tiles and the cache rebuilds
// at most 64 queued tiles per pass, so 8 requests always fit and every pass finishes within the frame.
constexpr int RequestsPerFrame = 8;
// Bounds the update loop of one cache, so that a cache that doesn't finish can't hold up the
// frame.
constexpr int MaxCacheUpdatesPerFrame = 128;
constexpr float YawThreshold = 0.017f;  // about one degree
// Path searches per frame over all agents; the others stay pending, still following their old path.
constexpr int PathsPerFrame = 32;

// Carves keep the agent's radius away from the shape, as the mesh keeps it away from walls.
NavMeshObstacle::WorldShape Expanded(NavMeshObstacle::WorldShape s, float agentRadius) {
    // Only the horizontal sizes grow: half sizes (1, 1, 2) with an agent radius of 0.5 become
    // (1.5, 1, 2.5).
    s.halfExtents += glm::vec3(agentRadius, 0.0f, agentRadius);
    return s;
}

// Turned by a whole number of quarter turns: the box is axis-aligned, with its sizes swapped on odd turns.
bool AxisAligned(const NavMeshObstacle::WorldShape& s, glm::vec3& halfExtents) {
    constexpr float quarter = 1.5707963f;
    // A yaw of 3.13 rounds to 2 turns and is off by about 0.012, so it counts as aligned and keeps
    // its sizes. A yaw of -1.57 rounds to -1 turn, and x and z swap; the absolute value is needed
    // there because -1 % 2 is -1 in C++.
    float turns = std::round(s.yaw / quarter);
    if (std::abs(s.yaw - turns * quarter) > YawThreshold) return false;
    halfExtents = (static_cast<int>(std::abs(turns)) % 2 == 1)
                      ? glm::vec3(s.halfExtents.z, s.halfExtents.y, s.halfExtents.x)
                      : s.halfExtents;
    return true;
}

void Bounds(const NavMeshObstacle::WorldShape& s, NavMeshObstacleShape shape, float* bmin, float* bmax) {
    glm::vec3 half = s.halfExtents;
    // AxisAligned fills in half itself when it succeeds. Otherwise the upright box around the
    // turned one is taken: half sizes (2, 1, 1) at 45 degrees give about 2.12 on both x and z. A
    // cylinder is the same at any heading and keeps its half sizes.
    if (shape == NavMeshObstacleShape::Box && !AxisAligned(s, half)) {
        float c = std::abs(std::cos(s.yaw)), n = std::abs(std::sin(s.yaw));
        half = glm::vec3(c * s.halfExtents.x + n * s.halfExtents.z, s.halfExtents.y,
                         n * s.halfExtents.x + c * s.halfExtents.z);
    }
    NavDetail::ToRecast(s.center - half, bmin);
    NavDetail::ToRecast(s.center + half, bmax);
}

dtStatus AddToCache(dtTileCache& cache, NavMeshObstacleShape shape, const NavMeshObstacle::WorldShape& s,
                    dtObstacleRef& ref) {
    if (shape == NavMeshObstacleShape::Cylinder) {
        float base[3];
        // The tile cache places a cylinder by the middle of its base and takes its full height,
        // hence the step down by half the height and the doubling below.
        NavDetail::ToRecast(s.center - glm::vec3(0.0f, s.halfExtents.y, 0.0f), base);
        return cache.addObstacle(base, s.halfExtents.x, s.halfExtents.y * 2.0f, &ref);
    }
    glm::vec3 aligned;
    if (AxisAligned(s, aligned)) {
        float bmin[3], bmax[3];
        NavDetail::ToRecast(s.center - aligned, bmin);
        NavDetail::ToRecast(s.center + aligned, bmax);
        return cache.addBoxObstacle(bmin, bmax, &ref);
    }
    // Any other heading needs the overload that takes a centre, half sizes and an angle.
    float center[3], half[3];
    NavDetail::ToRecast(s.center, center);
    NavDetail::ExtentsToRecast(s.halfExtents, half);
    return cache.addBoxObstacle(center, half, NavDetail::YawToRecast(s.yaw), &ref);
}

}  // namespace

NavigationWorld::NavigationWorld(World&) {}
NavigationWorld::~NavigationWorld() = default;

NavMesh& NavigationWorld::SetNavMesh(std::unique_ptr<NavMesh> mesh) {
    if (!mesh) throw std::invalid_argument("NavigationWorld::SetNavMesh: no mesh given");
    // Taken before the move empties the pointer. It stays valid as the vector grows, since the
    // vector holds pointers and not the meshes themselves.
    NavMesh& added = *mesh;
    RemoveNavMesh(mesh->AgentTypeId());
    meshes.push_back(std::move(mesh));
    return added;
}

void NavigationWorld::RemoveNavMesh(int agentTypeId) {
    auto it = std::find_if(meshes.begin(), meshes.end(), [&](auto& m) { return m->AgentTypeId() == agentTypeId; });
    if (it == meshes.end()) return;
    long long serial = (*it)->Internals().serial;
    // The refs belong to the tile cache that goes with the mesh, so its carves and removals are
    // dropped, not queued. A successor has another serial, and SyncCarves records new carves for
    // it.
    for (auto& record : obstacles)
        std::erase_if(record.carves, [&](const Carve& c) { return c.meshSerial == serial; });
    std::erase_if(pendingRemovals, [&](const PendingRemoval& r) { return r.meshSerial == serial; });
    // Has to precede the erase, while agents can still measure on this mesh.
    SettleRemainingDistances();
    meshes.erase(it);
}

NavMesh* NavigationWorld::Mesh(int agentTypeId) const {
    for (auto& m : meshes)
        if (m->AgentTypeId() == agentTypeId) return m.get();
    return nullptr;
}

NavMesh* NavigationWorld::MeshBySerial(long long serial) const {
    for (auto& m : meshes)
        if (m->Internals().serial == serial) return m.get();
    return nullptr;
}

bool NavigationWorld::SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    // Cleared first, so that a missing mesh doesn't leave the result of an earlier query in place.
    hit = NavMeshHit{};
    NavMesh* mesh = Mesh();
    return mesh && mesh->SamplePosition(source, hit, maxDistance, NavMeshQueryFilter::FromMask(areaMask));
}

bool NavigationWorld::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                                    NavMeshPath& path) const {
    path.ClearCorners();
    NavMesh* mesh = Mesh();
    return mesh && mesh->CalculatePath(source, target, NavMeshQueryFilter::FromMask(areaMask), path);
}

bool NavigationWorld::Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit, int areaMask) const {
    hit = NavMeshHit{};
    NavMesh* mesh = Mesh();
    if (!mesh) {
        hit.position = source;
        hit.distance = 0.0f;
        hit.hit = true;
        return true;
    }
    return mesh->Raycast(source, target, hit, NavMeshQueryFilter::FromMask(areaMask));
}

bool NavigationWorld::FindClosestEdge(const glm::vec3& source, NavMeshHit& hit, int areaMask) const {
    hit = NavMeshHit{};
    NavMesh* mesh = Mesh();
    return mesh && mesh->FindClosestEdge(source, hit, NavMeshQueryFilter::FromMask(areaMask));
}

bool NavigationWorld::RandomPointAround(const glm::vec3& center, float radius, glm::vec3& result,
                                        int areaMask) const {
    NavMesh* mesh = Mesh();
    return mesh && mesh->RandomPointAround(center, radius, result, NavMeshQueryFilter::FromMask(areaMask));
}

void NavigationWorld::Register(NavMeshAgent& agent) {
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) agents.emplace_back(&agent);
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
    std::erase_if(agents, [&](const Ref<NavMeshAgent>& a) { return a == &agent || !a; });
}

void NavigationWorld::Register(NavMeshObstacle& obstacle) {
    for (auto& record : obstacles)
        if (record.obstacle == &obstacle) return;
    obstacles.push_back(ObstacleRecord{Ref<NavMeshObstacle>(&obstacle), {}});
}

void NavigationWorld::Unregister(NavMeshObstacle& obstacle) {
    for (auto it = obstacles.begin(); it != obstacles.end(); ++it) {
        if (it->obstacle != &obstacle) continue;
        // The queued removal holds only a serial and a ref, so it can wait after the obstacle and
        // its record are gone.
        for (const Carve& carve : it->carves) Uncarve(carve);
        obstacles.erase(it);
        return;
    }
}

void NavigationWorld::Uncarve(const Carve& carve) {
    // A carve without a ref was not accepted by the tile cache, so there is nothing to take out.
    if (carve.ref) pendingRemovals.push_back({carve.meshSerial, carve.ref});
}

int NavigationWorld::PendingCarveCount() const {
    // A moved obstacle can count twice for one mesh: once for its old carve's removal and once for
    // the new carve that waits.
    int count = static_cast<int>(pendingRemovals.size());
    for (auto& record : obstacles)
        for (auto& carve : record.carves)
            if (!carve.ref) ++count;
    return count;
}

int NavigationWorld::ActiveCarveCount() const {
    int count = 0;
    for (auto& record : obstacles)
        for (auto& carve : record.carves)
            if (carve.ref) ++count;
    return count;
}

void NavigationWorld::RetryRemovals(std::vector<int>& budget) {
    // Returning true drops the entry and false keeps it for a later frame. An entry is kept when
    // the mesh's budget is spent or the cache's request queue is full; it is dropped when its mesh
    // is gone or the request was made.
    std::erase_if(pendingRemovals, [&](const PendingRemoval& removal) {
        auto it = std::find_if(meshes.begin(), meshes.end(),
                               [&](auto& m) { return m->Internals().serial == removal.meshSerial; });
        if (it == meshes.end()) return true;
        // The budget runs parallel to meshes, so the position of the mesh picks its share.
        int& left = budget[static_cast<std::size_t>(it - meshes.begin())];
        if (left == 0) return false;
        dtStatus status = (*it)->Internals().tileCache->removeObstacle(removal.ref);
        if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return false;
        if (dtStatusSucceed(status)) tileRebuildsDue = true;
        --left;
        return true;
    });
}

void NavigationWorld::SyncCarves(ObstacleRecord& record) {
    NavMeshObstacle& obstacle = *record.obstacle;
    bool wanted = obstacle.Carving() && obstacle.IsActiveAndEnabled();
    if (!wanted) {
        for (const Carve& carve : record.carves) Uncarve(carve);
        record.carves.clear();
        return;
    }
    NavMeshObstacle::WorldShape shape = obstacle.ShapeInWorld();
    // A carve that moved too far, turned or changed size is taken out and put in again.
    std::erase_if(record.carves, [&](const Carve& carve) {
        // The comparison is with the shape as carved, not with the last frame, so slow drift adds
        // up: at 0.04 per frame and a threshold of 0.1, the carve is outdated on the third frame.
        // The remainder folds full turns, so yaws of 3.14 and -3.14 differ by about 0.003, not
        // 6.28.
        bool stale = carve.shape != obstacle.Shape() ||
                     glm::distance(carve.position, shape.center) > obstacle.CarvingMoveThreshold() ||
                     std::abs(std::remainder(carve.yaw - shape.yaw, 6.2831853f)) > YawThreshold ||
                     glm::distance(carve.halfExtents, shape.halfExtents) > 1e-4f;
        if (stale) Uncarve(carve);
        return stale;
    });
    for (auto& mesh : meshes) {
        NavMesh::Impl& impl = mesh->Internals();
        // Searched anew for each mesh, because the erase and push_back below invalidate iterators
        // into the carves.
        auto carve = std::find_if(record.carves.begin(), record.carves.end(),
                                  [&](const Carve& c) { return c.meshSerial == impl.serial; });
        // A carve still waiting goes on to the tile test and is dropped if the obstacle no longer
        // reaches a tile.
        if (carve != record.carves.end() && carve->ref) continue;
        // An obstacle that touches no tile has nothing to carve; it is looked at again when it moves.
        float bmin[3], bmax[3];
        Bounds(Expanded(shape, impl.settings.agentRadius), obstacle.Shape(), bmin, bmax);
        dtCompressedTileRef touched[DT_MAX_TOUCHED_TILES];
        int touchedCount = 0;
        impl.tileCache->queryTiles(bmin, bmax, touched, &touchedCount, DT_MAX_TOUCHED_TILES);
        if (touchedCount == 0) {
            if (carve != record.carves.end()) record.carves.erase(carve);
            continue;
        }
        // The sizes are stored without the agent's radius, since the test for outdated carves
        // compares them with the plain shape. The radius is added when the request is made.
        if (carve == record.carves.end())
            record.carves.push_back(
                Carve{impl.serial, 0, obstacle.Shape(), shape.center, shape.halfExtents, shape.yaw});
    }
}

void NavigationWorld::UpdateObstacles() {
    std::erase_if(obstacles, [](const ObstacleRecord& r) { return !r.obstacle; });
    for (auto& record : obstacles) SyncCarves(record);
    // Removals first, then waiting carves, a few per cache and frame; a full request queue keeps them waiting.
    std::vector<int> budget(meshes.size(), RequestsPerFrame);
    // Removals and new carves draw on the same budget: after 5 removals in a mesh, 3 carves can
    // follow in this frame.
    RetryRemovals(budget);
    for (auto& record : obstacles) {
        for (Carve& carve : record.carves) {
            if (carve.ref) continue;
            auto it = std::find_if(meshes.begin(), meshes.end(),
                                   [&](auto& m) { return m->Internals().serial == carve.meshSerial; });
            if (it == meshes.end()) continue;
            int& left = budget[static_cast<std::size_t>(it - meshes.begin())];
            if (left == 0) continue;
            NavMesh::Impl& impl = (*it)->Internals();
            dtObstacleRef ref = 0;
            // Built from the recorded values and not from the obstacle's present place, so that
            // the record matches what the cache really holds.
            NavMeshObstacle::WorldShape shape{carve.position, carve.halfExtents, carve.yaw};
            dtStatus status = AddToCache(*impl.tileCache, carve.shape, Expanded(shape, impl.settings.agentRadius), ref);
            // A full queue is reported as a failure as well, so it must be told apart before the
            // general test; otherwise it would be logged as a mesh without room. The carve keeps
            // its zero ref and is tried again next frame.
            if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
                left = 0;
                continue;
            }
            if (dtStatusFailed(status)) {
                // The flag lives in the carve, which is retried each frame without another
                // warning. A carve that replaces it after a move starts with the flag unset and
                // can warn again.
                if (!carve.refused)
                    Debug::LogWarning("NavMeshObstacle {0}: the navigation mesh has no room for more carving obstacles",
                                      record.obstacle->ToString());
                carve.refused = true;
                left = 0;
                continue;
            }
            carve.ref = ref;
            tileRebuildsDue = true;
            --left;
        }
    }
}

void NavigationWorld::UpdateTileCaches() {
    // Must come before the updates below, which change the tiles the agents would measure on.
    if (tileRebuildsDue) SettleRemainingDistances();
    // Cleared before the loop, which sets it again for a mesh that is not finished.
    tileRebuildsDue = false;
    for (auto& mesh : meshes) {
        NavMesh::Impl& impl = mesh->Internals();
        bool upToDate = false;
        // One update does only part of the queued work, so it is repeated until the cache reports
        // that it is up to date.
        for (int i = 0; i < MaxCacheUpdatesPerFrame && !upToDate; ++i)
            if (dtStatusFailed(impl.tileCache->update(0.0f, impl.navMesh.get(), &upToDate))) {
                Debug::LogError("NavigationWorld: rebuilding carved navigation tiles failed");
                break;
            }
        if (!upToDate) tileRebuildsDue = true;
    }
}

void NavigationWorld::SettleRemainingDistances() const {
    for (const Ref<NavMeshAgent>& agent : agents)
        if (NavMeshAgent* live = agent.Get()) live->SettleRemainingDistance();
}

void NavigationWorld::AfterUpdate(float deltaTime) {
    if (!meshes.empty()) {
        // Requests are queued before the caches are updated, so new holes can take effect before
        // the agents move below.
        UpdateObstacles();
        UpdateTileCaches();
    }
    std::erase_if(agents, [](const Ref<NavMeshAgent>& a) { return !a; });
    // Path searches start each frame with the first agent that had to wait the frame before.
    int planningBudget = PathsPerFrame;
    // The loop runs on a copy, so an agent that registers or unregisters meanwhile doesn't upset
    // it.
    auto current = agents;
    const std::size_t count = current.size();
    // The list may have shrunk since the index was stored, hence the modulo. With 5 agents and
    // index 3 the order is 3, 4, 0, 1, 2.
    const std::size_t start = count ? firstWaiting % count : 0;
    // The count stands for nobody waiting; with an unchanged list the next frame then starts at
    // index 0.
    firstWaiting = count;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t index = (start + i) % count;
        NavMeshAgent* agent = current[index].Get();
        // The comparison with count has to stay last: placed before Simulate, it would stop the
        // agents behind the first waiting one from being simulated at all.
        if (agent && agent->IsActiveAndEnabled() && agent->Simulate(deltaTime, planningBudget) && firstWaiting == count)
            firstWaiting = index;
    }
}

void NavigationWorld::SceneUnloading(Scene& scene) {
    // The types are gathered first because RemoveNavMesh erases from the vector being walked.
    std::vector<int> doomed;
    for (auto& m : meshes)
        if (m->SourceScene() == &scene) doomed.push_back(m->AgentTypeId());
    for (int type : doomed) RemoveNavMesh(type);
}

}  // namespace Engine

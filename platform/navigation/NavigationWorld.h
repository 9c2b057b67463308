#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/WorldModule.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAreas.h"
#include "platform/navigation/NavMeshObstacle.h"

namespace Engine {

class World;
class NavMeshAgent;

// The navigation facility of a world: its meshes (one per agent type), the queries on them, and the agents and
// carving obstacles, updated after every Update.
class NavigationWorld final : public WorldModule {
public:
    explicit NavigationWorld(World& world);
    ~NavigationWorld() override;

    // Replaces the mesh of its agent type; agents on the old one are placed again.
    NavMesh& SetNavMesh(std::unique_ptr<NavMesh> mesh);
    void RemoveNavMesh(int agentTypeId);
    // Null when no mesh of that agent type is loaded.
    NavMesh* Mesh(int agentTypeId = 0) const;

    // Queries on the humanoid mesh (agent type 0) with the default area costs. Without a mesh nothing is found and
    // a ray cast counts as blocked at its source.
    bool SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance,
                        int areaMask = NavMeshAreas::AllAreas) const;
    bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath& path) const;
    bool Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit,
                 int areaMask = NavMeshAreas::AllAreas) const;
    bool FindClosestEdge(const glm::vec3& source, NavMeshHit& hit, int areaMask = NavMeshAreas::AllAreas) const;
    bool RandomPointAround(const glm::vec3& center, float radius, glm::vec3& result,
                           int areaMask = NavMeshAreas::AllAreas) const;

    // Carve requests waiting for room in a mesh's queue, and carves in place.
    int PendingCarveCount() const;
    int ActiveCarveCount() const;

    void AfterUpdate(float deltaTime) override;
    void SceneUnloading(Scene& scene) override;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);

    // One obstacle's carve in one mesh.
    struct Carve {
        long long meshSerial = 0;
        std::uint32_t ref = 0;  // 0 while waiting to be added
        NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
        glm::vec3 position{0.0f};
        glm::vec3 halfExtents{0.0f};
        float yaw = 0.0f;
        bool refused = false;  // the mesh had no room; warned once
    };
    struct ObstacleRecord {
        Ref<NavMeshObstacle> obstacle;
        std::vector<Carve> carves;
    };
    struct PendingRemoval {
        long long meshSerial;
        std::uint32_t ref;
    };

    NavMesh* MeshBySerial(long long serial) const;
    void UpdateObstacles();
    void SyncCarves(ObstacleRecord& record);
    void Uncarve(const Carve& carve);
    void RetryRemovals(std::vector<int>& budget);
    void UpdateTileCaches();
    // Agents measure their distance left on first read, on the corridor of their last move: before tiles under
    // such corridors change, each measures it on the mesh as it was.
    void SettleRemainingDistances() const;

    std::vector<std::unique_ptr<NavMesh>> meshes;
    std::vector<Ref<NavMeshAgent>> agents;
    std::vector<ObstacleRecord> obstacles;
    std::vector<PendingRemoval> pendingRemovals;
    std::size_t firstWaiting = 0;
    // A tile cache holds requests or rebuilds: its next update changes tiles.
    bool tileRebuildsDue = false;
};

}  // namespace Engine

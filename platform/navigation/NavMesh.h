#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshQueryFilter.h"

namespace Engine {

class Scene;

// A built navigation mesh for one agent size: tiles of polygons, each carrying its area, that obstacles can
// carve. Made by NavMeshBuilder and handed to NavigationWorld.
class NavMesh {
public:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshBuildSettings& Settings() const;
    int AgentTypeId() const { return Settings().agentTypeId; }
    int TileCount() const;
    int PolygonCount() const;
    // The scene it was built from (null when built from plain triangles); it goes when that scene unloads.
    Scene* SourceScene() const { return sourceScene; }
    void SetSourceScene(Scene* scene) { sourceScene = scene; }

    // Nearest point of the mesh within maxDistance of the source (a box first, then the true distance).
    bool SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance,
                        const NavMeshQueryFilter& filter) const;
    // Path from the source to the target, both placed on the mesh near where they are. False when invalid.
    bool CalculatePath(const glm::vec3& source, const glm::vec3& target, const NavMeshQueryFilter& filter,
                       NavMeshPath& path) const;
    // Walks a straight line along the surface from the source toward the target. True when something blocks
    // it: the hit holds where and the wall's normal. Off the mesh, the source itself blocks.
    bool Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit,
                 const NavMeshQueryFilter& filter) const;
    // Nearest boundary edge of the mesh around the source, searched within maxDistance along the mesh.
    bool FindClosestEdge(const glm::vec3& source, NavMeshHit& hit, const NavMeshQueryFilter& filter,
                         float maxDistance = 100.0f) const;
    // A random point on the mesh within radius of the centre, reachable from it. Uses Engine::Random.
    bool RandomPointAround(const glm::vec3& center, float radius, glm::vec3& result,
                           const NavMeshQueryFilter& filter) const;

    Impl& Internals() const { return *impl; }

private:
    std::unique_ptr<Impl> impl;
    Scene* sourceScene = nullptr;
};

}  // namespace Engine

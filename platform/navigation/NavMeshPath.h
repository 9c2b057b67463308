#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

enum class NavMeshPathStatus {
    // Reaches the target.
    Complete,
    // Ends at the reachable point nearest to the target.
    Partial,
    // No path: the source or the target is off the mesh, or nothing was calculated.
    Invalid,
};

// A calculated path: its status, its corners from source to end, and the polygons it crosses (so that an
// agent can take it over).
class NavMeshPath {
public:
    NavMeshPathStatus Status() const { return status; }
    const std::vector<glm::vec3>& Corners() const { return corners; }
    // Length along the corners.
    float Length() const;
    void ClearCorners();

private:
    friend class NavMesh;
    friend class NavMeshAgent;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<glm::vec3> corners;
    std::vector<std::uint32_t> polygons;
    // Identity of the mesh the polygons belong to.
    long long meshSerial = 0;
};

}  // namespace Engine

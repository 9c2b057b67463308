#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/navigation/NavMeshAreas.h"
#include "platform/navigation/NavMeshBuildInput.h"

// Private to the navigation layer: the one place that knows how engine space and areas map to Recast's.
namespace Engine::NavDetail {

// Both spaces are Y-up with the same axes; they differ only in handedness, which matters to Recast solely through
// triangle winding (ToRecastGeometry decides walkability itself) and to box obstacles through yaw (YawToRecast).
inline void ToRecast(const glm::vec3& p, float* out) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}
inline glm::vec3 FromRecast(const float* p) { return {p[0], p[1], p[2]}; }
// Half sizes of a query box, which Recast takes as a vector too.
inline void ExtentsToRecast(const glm::vec3& halfExtents, float* out) { ToRecast(glm::abs(halfExtents), out); }

// Heading about +Y as the engine measures it (+Z turning toward +X) to the angle of a Recast box obstacle.
float YawToRecast(float engineYawRadians);

// Recast reserves area 0 for "nothing walkable", so our areas are stored one up; Not Walkable becomes nothing.
inline unsigned char ToRecastArea(int area) {
    return area == NavMeshAreas::NotWalkable ? 0 : static_cast<unsigned char>(area + 1);
}
inline int FromRecastArea(unsigned char area) { return static_cast<int>(area) - 1; }

struct RecastVolume {
    std::vector<float> footprint;  // convex, x y z per point
    float minY = 0.0f;
    float maxY = 0.0f;
    unsigned char area = 0;
};

struct RecastGeometry {
    std::vector<float> vertices;
    // Every triangle faces up (Recast's winding), so flipped input triangles walk like the others.
    std::vector<int> triangles;
    // Recast area per triangle; slopes steeper than the build allows are nothing.
    std::vector<unsigned char> areas;
    std::vector<RecastVolume> volumes;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// Validates the input (throws std::invalid_argument with the reason) and converts it.
RecastGeometry ToRecastGeometry(const NavMeshBuildInput& input, float walkableSlopeDegrees);

}  // namespace Engine::NavDetail

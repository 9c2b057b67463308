/*
 * Checks the build input and converts it into the flat arrays that Recast reads. ToRecastGeometry
 * checks the counts first, then converts the vertices, then the triangles that index them, and
 * last the volumes. A bad value at any stage throws, so a caller gets a whole geometry or none.
 * Slope and area are merged here into one Recast area per triangle, with 0 for ground that can't
 * be walked.
 */
#include "platform/navigation/internal/RecastSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

namespace Engine::NavDetail {

float YawToRecast(float engineYawRadians) { return engineYawRadians; }

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns the exception instead of throwing it, so that the throw stays visible at each call site.
std::invalid_argument BadInput(const std::string& reason) {
    return std::invalid_argument("NavMeshBuilder: " + reason);
}

// Convex hull of points on the XZ plane (monotone chain), as the footprint of a volume.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> pts) {
    // Both passes below rely on this order: the first and last points are then sure to be on the
    // hull.
    std::sort(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // The first pass pushes each point once and the second all but one, so twice the input is
    // always enough room.
    std::vector<glm::vec2> hull(pts.size() * 2);
    std::size_t k = 0;
    // Dropping turns with a cross product of 0 also removes collinear and repeated points. An
    // unrotated box projects its eight corners onto four places, twice each, and leaves with four
    // hull points.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Here t guards the finished first chain: the second pass can only pop points it pushed
    // itself.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The second pass ends on the starting point again, so that repeat is cut off.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// The result is an upright prism around the rotated box. A cube of size 2 tilted 45 degrees about
// Z covers about 2.83 in both X and height, more than the cube itself fills.
RecastVolume ToRecastVolume(const NavMeshAreaVolume& v, std::size_t index) {
    // The finite test is needed beside the size tests because NaN compares false with everything
    // and would pass them.
    if (!Finite(v.center) || !Finite(v.size) || v.size.x <= 0 || v.size.y <= 0 || v.size.z <= 0)
        throw BadInput("volume " + std::to_string(index) + " needs a finite centre and a positive size");
    if (!NavMeshAreas::IsValid(v.area))
        throw BadInput("volume " + std::to_string(index) + " has area " + std::to_string(v.area) +
                       ", outside 0.." + std::to_string(NavMeshAreas::Count - 1));
    RecastVolume out;
    out.area = ToRecastArea(v.area);
    out.minY = std::numeric_limits<float>::max();
    out.maxY = std::numeric_limits<float>::lowest();
    std::vector<glm::vec2> corners;
    glm::vec3 h = v.size * 0.5f;
    // The three low bits of i pick the signs: 5 is binary 101 and gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        glm::vec3 p = v.center + glm::normalize(v.rotation) * local;
        corners.emplace_back(p.x, p.z);
        out.minY = std::min(out.minY, p.y);
        out.maxY = std::max(out.maxY, p.y);
    }
    // Height lives in minY and maxY, so the footprint points carry 0 for y.
    for (glm::vec2 c : Hull(corners)) out.footprint.insert(out.footprint.end(), {c.x, 0.0f, c.y});
    return out;
}

}  // namespace

RecastGeometry ToRecastGeometry(const NavMeshBuildInput& input, float walkableSlopeDegrees) {
    if (input.indices.size() % 3 != 0)
        throw BadInput("the index count " + std::to_string(input.indices.size()) + " is not a multiple of 3");
    const std::size_t triangleCount = input.indices.size() / 3;
    if (triangleCount == 0) throw BadInput("no triangles to build from");
    if (!input.triangleAreas.empty() && input.triangleAreas.size() != triangleCount)
        throw BadInput(std::to_string(input.triangleAreas.size()) + " triangle areas for " +
                       std::to_string(triangleCount) + " triangles");

    RecastGeometry out;
    // The bounds start inside out so that the first triangle corner sets both.
    out.boundsMin = glm::vec3(std::numeric_limits<float>::max());
    out.boundsMax = glm::vec3(std::numeric_limits<float>::lowest());
    out.vertices.resize(input.vertices.size() * 3);
    for (std::size_t i = 0; i < input.vertices.size(); ++i) {
        const glm::vec3& v = input.vertices[i];
        if (!Finite(v)) throw BadInput("vertex " + std::to_string(i) + " is not finite");
        ToRecast(v, &out.vertices[i * 3]);
    }

    // Comparing cosines avoids an arccosine per triangle: a limit of 45 degrees asks for an upward
    // share of at least about 0.707.
    const float minUp = std::cos(glm::radians(walkableSlopeDegrees));
    const int vertexCount = static_cast<int>(input.vertices.size());
    out.triangles.reserve(input.indices.size());
    out.areas.reserve(triangleCount);
    for (std::size_t t = 0; t < triangleCount; ++t) {
        int i0 = input.indices[t * 3], i1 = input.indices[t * 3 + 1], i2 = input.indices[t * 3 + 2];
        for (int i : {i0, i1, i2})
            if (i < 0 || i >= vertexCount)
                throw BadInput("triangle " + std::to_string(t) + " uses vertex " + std::to_string(i) + " of " +
                               std::to_string(vertexCount));
        int area = input.triangleAreas.empty() ? NavMeshAreas::Walkable : input.triangleAreas[t];
        if (!NavMeshAreas::IsValid(area))
            throw BadInput("triangle " + std::to_string(t) + " has area " + std::to_string(area) + ", outside 0.." +
                           std::to_string(NavMeshAreas::Count - 1));
        glm::vec3 a = FromRecast(&out.vertices[i0 * 3]), b = FromRecast(&out.vertices[i1 * 3]),
                  c = FromRecast(&out.vertices[i2 * 3]);
        glm::vec3 normal = glm::cross(b - a, c - a);
        // Swapping two corners reverses the winding. Corners (0,0,0), (1,0,0), (0,0,1) give a
        // normal of (0,-1,0) and are turned over.
        if (normal.y < 0.0f) {
            std::swap(i1, i2);
            normal = -normal;
        }
        float length = glm::length(normal);
        // A triangle without surface has length 0; testing that first avoids dividing by zero.
        bool walkable = length > 0.0f && normal.y / length >= minUp;
        out.triangles.insert(out.triangles.end(), {i0, i1, i2});
        // Unwalkable triangles are kept with area 0, so areas and triangles stay in step.
        out.areas.push_back(walkable ? ToRecastArea(area) : 0);
        // Only corners in use widen the bounds; a stray vertex has no effect.
        for (glm::vec3 p : {a, b, c}) {
            out.boundsMin = glm::min(out.boundsMin, p);
            out.boundsMax = glm::max(out.boundsMax, p);
        }
    }
    for (std::size_t i = 0; i < input.volumes.size(); ++i) out.volumes.push_back(ToRecastVolume(input.volumes[i], i));
    return out;
}

}  // namespace Engine::NavDetail

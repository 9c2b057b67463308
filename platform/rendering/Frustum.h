#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/rendering/Bounds.h"

namespace Engine {

// The six planes of a view volume, each keeping the inside on its positive side. Made once from a camera's clip
// matrix, it tests any number of boxes without rebuilding the matrix for each.
class Frustum {
public:
    // From a world-to-clip matrix (projection times view): inside is where x, y and z lie within -w..w.
    static Frustum FromClipMatrix(const glm::mat4& clip) {
        glm::vec4 row[4];
        for (int r = 0; r < 4; ++r) row[r] = glm::vec4(clip[0][r], clip[1][r], clip[2][r], clip[3][r]);
        Frustum frustum;
        frustum.planes = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                          row[3] - row[1], row[3] + row[2], row[3] - row[2]};
        return frustum;
    }

    // Whether any part of the box may lie inside (a box beside a corner can pass, as with every plane test).
    bool Intersects(const Bounds& bounds) const {
        for (const glm::vec4& plane : planes) {
            const glm::vec3 normal(plane);
            // The corner of the box furthest along the plane's inward normal.
            const glm::vec3 corner = bounds.center + glm::sign(normal) * bounds.extents;
            if (glm::dot(normal, corner) + plane.w < 0.0f) return false;
        }
        return true;
    }

private:
    std::array<glm::vec4, 6> planes{};
};

}  // namespace Engine

/*
 * Keeps a box as centre and half-size and works through its corners to grow it or test it; edges
 * count as inside, so boxes that only touch intersect.
 */
#pragma once

#include <glm/glm.hpp>

namespace Engine {

// An axis-aligned box given by its centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }

    // A default box is the single point at the origin, so growing one keeps the origin inside;
    // start from the first point to avoid that.
    void Encapsulate(const glm::vec3& point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }
    bool Contains(const glm::vec3& point) const {
        return glm::all(glm::lessThanEqual(Min(), point)) && glm::all(glm::lessThanEqual(point, Max()));
    }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::lessThanEqual(other.Min(), Max()));
    }
    // The axis-aligned box around this box carried by the matrix.
    Bounds Transformed(const glm::mat4& matrix) const {
        glm::vec3 newCenter = glm::vec3(matrix * glm::vec4(center, 1.0f));
        // Absolute values stop negative matrix entries from cancelling the extents: a quarter turn
        // about Z takes (1, 2, 3) to (2, 1, 3).
        glm::mat3 absolute(glm::abs(glm::vec3(matrix[0])), glm::abs(glm::vec3(matrix[1])),
                           glm::abs(glm::vec3(matrix[2])));
        return {newCenter, absolute * extents};
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace Engine

#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace App {

// Geometry and chance helpers.
class MathHelper {
public:
    // One draw per call: true with probability hitPerMinute / 60 x deltaTime, so that calling it once per
    // frame or step makes the event happen about hitPerMinute times per minute of play.
    static bool HitProbabilityPerMinute(float hitPerMinute, float deltaTime);

    // Where the infinite line through rayStart and rayEnd meets the sphere: two points in the order of the
    // line's direction, one for a tangent, none for a miss or when the two points are equal. Points beyond the two
    // given ones count.
    static std::vector<glm::vec3> LineCircleIntersection(const glm::vec3& center, float radius,
                                                         const glm::vec3& rayStart, const glm::vec3& rayEnd);

    // The overlap of two segments that lie on one line. Without an overlap (touching ends included) the
    // answer is false and begin and end are the zero vector.
    static bool GetParallelIntersection(const glm::vec3& begin1, const glm::vec3& end1, const glm::vec3& begin2,
                                        const glm::vec3& end2, glm::vec3& begin, glm::vec3& end);
};

}  // namespace App

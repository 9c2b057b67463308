#include "foundation/helpers/MathHelper.h"

#include <array>
#include <cmath>

#include "platform/core/Random.h"

namespace App {

bool MathHelper::HitProbabilityPerMinute(float hitPerMinute, float deltaTime) {
    return Engine::Random::Value() <= hitPerMinute / 60.0f * deltaTime;
}

std::vector<glm::vec3> MathHelper::LineCircleIntersection(const glm::vec3& center, float radius,
                                                          const glm::vec3& rayStart, const glm::vec3& rayEnd) {
    const glm::vec3 d = rayEnd - rayStart;
    const glm::vec3 f = rayStart - center;
    const float a = glm::dot(d, d);
    if (a == 0.0f) return {};  // two equal points give no line
    const float b = 2.0f * glm::dot(f, d);
    const float c = glm::dot(f, f) - radius * radius;
    const float disc = b * b - 4.0f * a * c;
    if (!(disc >= 0.0f)) return {};
    const float h = std::sqrt(disc);
    const float t1 = (-b - h) / (2.0f * a);
    const float t2 = (h - b) / (2.0f * a);
    if (t1 != t2) return {rayStart + d * t1, rayStart + d * t2};
    return {rayStart + d * t1};
}

namespace {

// Index of the smallest key among the indices not yet taken; ties go to the lower index.
int SmallestUntaken(const std::array<float, 4>& keys, const std::array<bool, 4>& taken) {
    int best = -1;
    for (int i = 0; i < 4; ++i)
        if (!taken[i] && (best < 0 || keys[i] < keys[best])) best = i;
    return best;
}

}  // namespace

bool MathHelper::GetParallelIntersection(const glm::vec3& begin1, const glm::vec3& end1, const glm::vec3& begin2,
                                         const glm::vec3& end2, glm::vec3& begin, glm::vec3& end) {
    const std::array<glm::vec3, 4> points{begin1, end1, begin2, end2};
    // The points are ordered by where they lie along the common line. Their distance from the world origin
    // would only give that order for a line running radially from the origin.
    glm::vec3 direction = end1 - begin1;
    if (glm::dot(direction, direction) == 0.0f) direction = end2 - begin2;
    std::array<float, 4> along{};
    for (int i = 0; i < 4; ++i) along[i] = glm::dot(points[i] - begin1, direction);

    std::array<bool, 4> taken{};
    const int i1 = SmallestUntaken(along, taken);
    taken[i1] = true;
    const int i2 = SmallestUntaken(along, taken);
    taken[i2] = true;
    if (i1 / 2 == i2 / 2) {
        begin = glm::vec3(0.0f);
        end = glm::vec3(0.0f);
        return false;
    }
    const int i3 = SmallestUntaken(along, taken);
    begin = points[i2];
    end = points[i3];
    return true;
}

}  // namespace App

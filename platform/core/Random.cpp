/*
 * Draws its values from the current world's generator, so the same seed and order of calls repeat
 * the same results; the shape functions build on Value and OnUnitSphere.
 */
#include "platform/core/Random.h"

#include <cmath>

#include "platform/core/World.h"

namespace Engine {

std::mt19937& Random::Generator() { return World::Current().RandomGenerator(); }

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

float Random::Value() {
    // 24 random bits over [0, 2^24] inclusive gives both ends exactly.
    std::uniform_int_distribution<std::uint32_t> bits(0, 1u << 24);
    return static_cast<float>(bits(Generator())) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, so max - 1 keeps max out: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Generator());
}

glm::vec3 Random::OnUnitSphere() {
    std::normal_distribution<float> normal(0.0f, 1.0f);
    for (;;) {
        glm::vec3 v(normal(Generator()), normal(Generator()), normal(Generator()));
        float len = glm::length(v);
        // A vector of almost no length has no reliable direction, so it is drawn again.
        if (len > 1e-6f) return v / len;
    }
}

glm::vec3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root spreads points evenly: a Value of
    // 0.125 gives radius 0.5.
    float radius = std::cbrt(Value());
    return OnUnitSphere() * radius;
}

glm::vec2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 6.28318530718f);
    // Area grows with the square, so here 0.25 gives 0.5.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::quat Random::RotationUniform() {
    // Uniform unit quaternion (Shoemake).
    float u1 = Value(), u2 = Value() * 6.28318530718f, u3 = Value() * 6.28318530718f;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace Engine

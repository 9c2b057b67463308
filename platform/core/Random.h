#pragma once

#include <cstdint>
#include <random>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// One seedable uniform generator for the whole game.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // Both ends included.
    static float Range(float min, float max);
    // Maximum excluded; returns min when max <= min.
    static int Range(int min, int max);
    // In [0, 1], both ends included.
    static float Value();
    static glm::vec3 InsideUnitSphere();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 OnUnitSphere();
    static glm::quat RotationUniform();
    static std::mt19937& Generator();
};

}  // namespace Engine

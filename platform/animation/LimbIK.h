#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class Transform;

// Bends a three-bone limb (upper arm, forearm, hand; or thigh, shin, foot) so that its end reaches a goal,
// keeping the bone lengths; and turns a bone to look at a point.
class LimbIK {
public:
    // `weight` blends from the current pose (0) to the goal (1). `bendHint` is the direction the middle
    // joint bends toward when the limb is straight (knees forward, elbows back).
    static void Reach(Transform& upper, Transform& middle, Transform& end, const glm::vec3& goal, float weight,
                      const glm::vec3& bendHint);
    // Turns the bone so that its forward axis points toward the target, by `weight`, at most `maxDegrees`.
    static void LookAt(Transform& bone, const glm::vec3& target, float weight, float maxDegrees);
};

}  // namespace Engine

#include "platform/animation/LimbIK.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace Engine {

namespace {

constexpr float epsilon = 1e-5f;

float AngleBetween(glm::vec3 a, glm::vec3 b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

// The rotation taking direction `from` to direction `to` (both non-zero).
glm::quat FromTo(glm::vec3 from, glm::vec3 to, glm::vec3 fallbackAxis) {
    glm::vec3 axis = glm::cross(from, to);
    float angle = AngleBetween(from, to);
    if (glm::length(axis) < epsilon) {
        if (angle < 1e-3f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        axis = fallbackAxis;
    }
    return glm::angleAxis(angle, glm::normalize(axis));
}

}  // namespace

void LimbIK::Reach(Transform& upper, Transform& middle, Transform& end, const glm::vec3& goal, float weight,
                   const glm::vec3& bendHint) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0.0f) return;
    glm::vec3 a = upper.Position(), b = middle.Position(), c = end.Position();
    glm::vec3 target = c + (goal - c) * weight;
    float lab = glm::length(b - a), lcb = glm::length(c - b);
    if (lab < epsilon || lcb < epsilon || glm::length(target - a) < epsilon) return;
    float lat = std::clamp(glm::length(target - a), epsilon, lab + lcb - epsilon);

    // Bend plane: the limb's own when it is bent, else the one the hint gives.
    glm::vec3 bendAxis = glm::cross(c - a, b - a);
    if (glm::length(bendAxis) < epsilon) bendAxis = glm::cross(c - a, bendHint);
    if (glm::length(bendAxis) < epsilon) return;
    bendAxis = glm::normalize(bendAxis);

    // Interior angles now and as the triangle of the three lengths requires (law of cosines).
    float atA0 = AngleBetween(c - a, b - a);
    float atB0 = AngleBetween(a - b, c - b);
    float atA1 = std::acos(std::clamp((lcb * lcb - lab * lab - lat * lat) / (-2.0f * lab * lat), -1.0f, 1.0f));
    float atB1 = std::acos(std::clamp((lat * lat - lab * lab - lcb * lcb) / (-2.0f * lab * lcb), -1.0f, 1.0f));

    // About this axis, opening the angle at the upper joint swings the middle joint away from the line
    // to the end (toward the hint for a straight limb), and closing the middle joint folds the end back.
    glm::quat bendMiddle = glm::angleAxis(atB1 - atB0, bendAxis);
    glm::quat bendUpper = glm::angleAxis(atA1 - atA0, bendAxis);
    middle.SetRotation(bendMiddle * middle.Rotation());
    upper.SetRotation(bendUpper * upper.Rotation());

    // Swing the whole limb so that its end points at the target.
    glm::vec3 reach = end.Position() - a;
    glm::quat swing = FromTo(reach, target - a, bendAxis);
    upper.SetRotation(swing * upper.Rotation());
}

void LimbIK::LookAt(Transform& bone, const glm::vec3& target, float weight, float maxDegrees) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    glm::vec3 toTarget = target - bone.Position();
    if (weight <= 0.0f || glm::length(toTarget) < epsilon) return;
    glm::vec3 forward = bone.Forward();
    float angle = std::min(AngleBetween(forward, toTarget), glm::radians(maxDegrees)) * weight;
    glm::vec3 axis = glm::cross(forward, toTarget);
    if (glm::length(axis) < epsilon) return;
    bone.SetRotation(glm::angleAxis(angle, glm::normalize(axis)) * bone.Rotation());
}

}  // namespace Engine

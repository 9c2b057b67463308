/*
 * Computes how far a clip moves and turns its root between two times. Displacement and Rotation
 * evaluate the motion at both ends and subtract, using the curves when usesCurves is set and the
 * constant velocities otherwise. Looping clips carry on past their length, while others are
 * clamped to it.
 */
#include "platform/animation/RootMotion.h"

#include <algorithm>
#include <cmath>

namespace Engine {

RootMotion RootMotion::Constant(const glm::vec3& velocity, const glm::vec3& angularVelocityDegrees) {
    RootMotion m;
    m.velocity = velocity;
    m.angularVelocity = angularVelocityDegrees;
    return m;
}

RootMotion RootMotion::Curves(AnimationCurve x, AnimationCurve y, AnimationCurve z, AnimationCurve yaw) {
    RootMotion m;
    m.usesCurves = true;
    m.x = std::move(x);
    m.y = std::move(y);
    m.z = std::move(z);
    m.yaw = std::move(yaw);
    return m;
}

double RootMotion::Clamp(double time, float length, bool loop) {
    // Looping time stays unwrapped, so a span across the loop point keeps its full length.
    if (loop) return time;
    return std::clamp(time, 0.0, static_cast<double>(length));
}

glm::vec3 RootMotion::CurvePosition(double time, float length, bool loop) const {
    auto at = [&](float t) { return glm::vec3(x.Evaluate(t), y.Evaluate(t), z.Evaluate(t)); };
    // A looping clip of zero length also goes this way, which avoids dividing by zero below.
    if (!loop || length <= 0.0f) return at(static_cast<float>(Clamp(time, length, false)));
    // Each completed pass adds the whole clip's travel, so a walk loop keeps moving forward.
    double passes = std::floor(time / length);
    // With length 2 and time 5, passes is 2 and inPass is 1, so the result is at(1) plus twice the
    // clip's travel.
    float inPass = static_cast<float>(time - passes * length);
    return at(inPass) + static_cast<float>(passes) * (at(length) - at(0.0f));
}

float RootMotion::CurveYaw(double time, float length, bool loop) const {
    if (!loop || length <= 0.0f) return yaw.Evaluate(static_cast<float>(Clamp(time, length, false)));
    double passes = std::floor(time / length);
    float inPass = static_cast<float>(time - passes * length);
    return yaw.Evaluate(inPass) + static_cast<float>(passes) * (yaw.Evaluate(length) - yaw.Evaluate(0.0f));
}

glm::vec3 RootMotion::Displacement(double fromTime, double toTime, float length, bool loop) const {
    // Subtracting cancels any offset the curves start with.
    if (usesCurves) return CurvePosition(toTime, length, loop) - CurvePosition(fromTime, length, loop);
    // Without looping, length 2 and times 1.5 to 2.5 give a span of 0.5.
    double span = Clamp(toTime, length, loop) - Clamp(fromTime, length, loop);
    return velocity * static_cast<float>(span);
}

glm::vec3 RootMotion::Rotation(double fromTime, double toTime, float length, bool loop) const {
    if (usesCurves) return glm::vec3(0.0f, CurveYaw(toTime, length, loop) - CurveYaw(fromTime, length, loop), 0.0f);
    double span = Clamp(toTime, length, loop) - Clamp(fromTime, length, loop);
    return angularVelocity * static_cast<float>(span);
}

}  // namespace Engine

#pragma once

#include <glm/glm.hpp>

#include "platform/animation/AnimationCurve.h"

namespace Engine {

// How a clip moves its character's root, in the character's own frame: either constant velocities or
// curves of position and yaw over the clip's time.
class RootMotion {
public:
    // Metres per second and degrees per second about the local axes.
    static RootMotion Constant(const glm::vec3& velocity, const glm::vec3& angularVelocityDegrees);
    // Position curves in metres (any may be empty: no motion on that axis) and a yaw curve in degrees.
    static RootMotion Curves(AnimationCurve x, AnimationCurve y, AnimationCurve z, AnimationCurve yaw);

    // Motion between two clip times. Times are unwrapped (a looping clip's second pass runs from length to
    // twice the length); a clip that does not loop holds still outside [0, length].
    glm::vec3 Displacement(double fromTime, double toTime, float length, bool loop) const;
    // Rotation between two clip times, as Euler degrees about the local axes.
    glm::vec3 Rotation(double fromTime, double toTime, float length, bool loop) const;

private:
    glm::vec3 CurvePosition(double time, float length, bool loop) const;
    float CurveYaw(double time, float length, bool loop) const;
    static double Clamp(double time, float length, bool loop);

    bool usesCurves = false;
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    AnimationCurve x, y, z, yaw;
};

}  // namespace Engine

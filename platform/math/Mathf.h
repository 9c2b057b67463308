#pragma once

#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"

namespace Engine {

// Scalar, vector and rotation helpers of the game code, on GLM.
//
// Frame: +X right, +Y up, +Z forward, left-handed, so a positive rotation about +Y (yaw) turns +Z toward +X
// and a positive rotation about +X (pitch) turns +Z toward -Y. The quaternion components and products are
// GLM's; only the reading of the axes is left-handed. Angles are in degrees throughout.
// Euler angles are applied about Z, then X, then Y: Euler(x, y, z) = AngleAxis(y, Y) * AngleAxis(x, X) *
// AngleAxis(z, Z).
class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The smallest positive float (a denormal), as used by Approximately.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // --- scalars ---
    static float Clamp(float value, float min, float max);
    static float Clamp01(float value);
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value);
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    static float MoveTowards(float current, float target, float maxDelta);
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // t wrapped into [0, length).
    static float Repeat(float t, float length);
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);
    // True when a and b are equal within a relative 1e-6 (or a few denormals near zero).
    static bool Approximately(float a, float b);
    // Round to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float value);
    static int RoundToInt(float value);

    // A critically damped spring toward target (the usual game smoothing): currentVelocity is carried
    // between calls by the caller; the result never overshoots the target; maxSpeed caps the speed.
    // A deltaTime of 0 or less leaves everything unchanged.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = Time::DeltaTime());
    // SmoothDamp along the shortest way round; the result is not wrapped (350 toward 10 ends at 370).
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed = Infinity, float deltaTime = Time::DeltaTime());

    // --- vectors ---
    static glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
    // Rotates the direction of a toward b while interpolating the length.
    static glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec3 SlerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
                                float smoothTime, float maxSpeed = Infinity, float deltaTime = Time::DeltaTime());
    // Unsigned angle between two directions in [0, 180]; 0 when either is zero.
    static float Angle(const glm::vec3& from, const glm::vec3& to);
    // Angle from `from` to `to`, positive when turning about `axis` by the frame's rule (about +Y, +Z -> +X
    // is positive).
    static float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
    static glm::vec3 Project(const glm::vec3& vector, const glm::vec3& onNormal);
    static glm::vec3 ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal);
    // Mirror of a direction off a plane with the given unit normal.
    static glm::vec3 Reflect(const glm::vec3& direction, const glm::vec3& normal);
    static glm::vec3 ClampMagnitude(const glm::vec3& vector, float maxLength);
    // Squared distance below 1e-10.
    static bool Approximately(const glm::vec3& a, const glm::vec3& b);

    // --- rotations ---
    static glm::quat AngleAxis(float degrees, const glm::vec3& axis);
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::quat Euler(float x, float y, float z);
    // The Euler angles of a rotation, each in [0, 360), such that Euler(EulerAngles(q)) is q. At the gimbal
    // poles (x = 90 or 270) the roll is folded into y and z is 0.
    static glm::vec3 EulerAngles(const glm::quat& rotation);
    // The rotation that maps +Z onto forward and keeps +Y as close to up as possible. A zero forward gives
    // the identity; a forward parallel to up gives the shortest rotation from +Z to forward.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));
    // The shortest rotation that turns from onto to (half a turn about some perpendicular for opposites).
    static glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
    // Angle in degrees of the rotation between a and b, in [0, 180].
    static float Angle(const glm::quat& a, const glm::quat& b);
    static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
    // Turns from toward to by at most maxDegrees (a negative value turns away).
    static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
    // Same rotation within |dot| > 1 - 1e-6; q and -q are the same rotation and compare equal.
    static bool Approximately(const glm::quat& a, const glm::quat& b);
};

}  // namespace Engine

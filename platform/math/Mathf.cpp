/*
 * Stateless maths for scalars, vectors and rotations. Public angles are in degrees and are
 * converted to radians only around the trigonometric and GLM calls. Vector and quaternion
 * interpolation clamps the factor and then calls the unclamped form. The damping functions keep
 * their state in the caller's velocity, which must be passed back in on the next step. Many
 * functions test for near-zero lengths first, since normalising those would give NaN or a
 * meaningless direction.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace Engine {

namespace {

// Compared with a squared distance, so vectors closer than 1e-5 count as equal.
constexpr float VectorEpsilonSq = 1e-10f;

// The exponential decay factor of the damped spring, a cheap and accurate approximation of exp(-x).
float SpringDecay(float omegaDt) {
    // At 1 this gives 1 / 2.715 = 0.3683, where exp(-1) is 0.3679.
    return 1.0f / (1.0f + omegaDt + 0.48f * omegaDt * omegaDt + 0.235f * omegaDt * omegaDt * omegaDt);
}

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    glm::vec3 axis = glm::cross(v, glm::vec3(1.0f, 0.0f, 0.0f));
    // A vector along X has no usable cross product with X, so Y is tried instead. The input must
    // not be zero; callers pass unit vectors.
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(v, glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::normalize(axis);
}

double Wrap360(double degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 below.
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    return r;
}

float Wrap360Float(double degrees) {
    float r = static_cast<float>(Wrap360(degrees));
    // A double just under 360 can round up to 360 as a float, which would leave the range 0 to
    // below 360.
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

// --- scalars ---

float Mathf::Clamp(float value, float min, float max) {
    // NaN fails both comparisons and is returned unchanged.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// Zero counts as positive, so the result is never 0.
float Mathf::Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
    // An empty range would divide by zero. A reversed one works: from 20 to 10, the value 15 gives
    // -5 / -10 = 0.5.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target when it is within reach prevents overshoot. A negative maxDelta fails
    // this test and moves away from the target.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::DeltaAngle(float current, float target) {
    // The shortest signed turn, above -180 and up to 180: from 350 to 10 gives 20, from 10 to 350
    // gives 340 and then -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Steps along the unwrapped angle, so the result can pass 360: from 350 towards 10 by at most
    // 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

// floor makes negative input wrap upwards: -1 over 10 gives 9. The clamp catches rounding at the
// edges. The length must not be 0, which would give NaN; the spline callers check this first.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // A triangle wave over twice the length: for length 3, t = 4 gives 3 - |4 - 3| = 2.
    return length - std::abs(t - length);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000. The Epsilon term takes over near
    // zero, where the relative part shrinks to nothing.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float value) {
    double v = value;
    double lower = std::floor(v);
    double fraction = v - lower;
    if (fraction > 0.5) return static_cast<float>(lower + 1.0);
    if (fraction < 0.5) return static_cast<float>(lower);
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return static_cast<float>(std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0);
}

int Mathf::RoundToInt(float value) { return static_cast<int>(Round(value)); }

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The velocity is left untouched when no time passes.
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = SpringDecay(omega * deltaTime);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    // From 0 to 10 at rest, with smoothTime 1, a step of 0.1 and no speed limit in effect: decay
    // is 0.819, temp is -2, so the output is 10 - 12 * 0.819 = 0.17 and the velocity becomes 3.28.
    float output = target + (change + temp) * decay;
    // True when the output has passed the real target from either side. Clearing the velocity as
    // well stops it from swinging on past in the next step.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // The target is restated as the nearest equivalent angle, so the turn takes the short way;
    // from 350 towards 10 the result approaches 370 and is not wrapped.
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                      deltaTime);
}

// --- vectors ---

glm::vec3 Mathf::Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

glm::vec3 Mathf::LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

glm::vec3 Mathf::Slerp(const glm::vec3& a, const glm::vec3& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

// Direction and length are blended separately: halfway from (1, 0, 0) to (0, 3, 0) points at 45
// degrees with length 2.
glm::vec3 Mathf::SlerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
    float lengthA = glm::length(a);
    float lengthB = glm::length(b);
    if (lengthA < 1e-6f || lengthB < 1e-6f) return LerpUnclamped(a, b, t);
    glm::vec3 dirA = a / lengthA;
    glm::vec3 dirB = b / lengthB;
    float cosine = std::clamp(glm::dot(dirA, dirB), -1.0f, 1.0f);
    float angle = std::acos(cosine);
    float length = LerpUnclamped(lengthA, lengthB, t);
    // Almost parallel directions give too short a cross product for an axis, while a straight
    // blend is accurate there.
    if (angle < 1e-5f) return glm::normalize(LerpUnclamped(dirA, dirB, t)) * length;
    glm::vec3 axis = glm::cross(dirA, dirB);
    // Opposite directions also have no cross product, but any perpendicular axis gives a valid
    // half turn.
    axis = glm::dot(axis, axis) < 1e-12f ? AnyPerpendicular(dirA) : glm::normalize(axis);
    return glm::angleAxis(angle * t, axis) * dirA * length;
}

glm::vec3 Mathf::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    glm::vec3 delta = target - current;
    float distanceSq = glm::dot(delta, delta);
    // The sign is tested separately because squaring loses it; a negative step must move away, not
    // count as reach. The zero test prevents a division by zero below.
    if (distanceSq == 0.0f || (maxDistanceDelta >= 0.0f && distanceSq <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(distanceSq) * maxDistanceDelta;
}

glm::vec3 Mathf::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = SpringDecay(omega * deltaTime);
    // The gap is limited as a whole vector, so the speed limit is the same in every direction
    // rather than per axis.
    glm::vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    glm::vec3 clampedTarget = current - change;
    glm::vec3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    glm::vec3 output = clampedTarget + (change + temp) * decay;
    // Positive when the output lies beyond the target along the direction of travel.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = glm::vec3(0.0f);
    }
    return output;
}

float Mathf::Angle(const glm::vec3& from, const glm::vec3& to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

float Mathf::SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    float angle = Angle(from, to);
    // From X to Y is +90 about Z and -90 about -Z.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

glm::vec3 Mathf::Project(const glm::vec3& vector, const glm::vec3& onNormal) {
    float lengthSq = glm::dot(onNormal, onNormal);
    if (lengthSq < 1e-15f) return glm::vec3(0.0f);
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives
    // (3, 0, 0).
    return onNormal * (glm::dot(vector, onNormal) / lengthSq);
}

glm::vec3 Mathf::ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal) {
    // A zero normal projects to zero, so the vector comes back whole.
    return vector - Project(vector, planeNormal);
}

glm::vec3 Mathf::Reflect(const glm::vec3& direction, const glm::vec3& normal) {
    // The normal must have unit length, since it enters twice: (1, -1, 0) off (0, 1, 0) gives (1,
    // 1, 0), but a normal of length 2 would count four times.
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

glm::vec3 Mathf::ClampMagnitude(const glm::vec3& vector, float maxLength) {
    float lengthSq = glm::dot(vector, vector);
    if (lengthSq > maxLength * maxLength) return vector / std::sqrt(lengthSq) * maxLength;
    return vector;
}

bool Mathf::Approximately(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < VectorEpsilonSq;
}

// --- rotations ---

glm::quat Mathf::AngleAxis(float degrees, const glm::vec3& axis) {
    float lengthSq = glm::dot(axis, axis);
    if (lengthSq < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(degrees * Deg2Rad, axis / std::sqrt(lengthSq));
}

glm::quat Mathf::Euler(const glm::vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

glm::quat Mathf::Euler(float x, float y, float z) {
    // The rightmost turn applies first: z, then x, then y. EulerAngles takes apart this exact
    // order, so the two must change together.
    return AngleAxis(y, glm::vec3(0, 1, 0)) * AngleAxis(x, glm::vec3(1, 0, 0)) * AngleAxis(z, glm::vec3(0, 0, 1));
}

glm::vec3 Mathf::EulerAngles(const glm::quat& rotation) {
    // Read in double from the matrix of R = Ry * Rx * Rz (GLM matrices are m[column][row]). Its third
    // column is (cos x sin y, -sin x, cos x cos y) and its second row starts (cos x sin z, cos x cos z).
    glm::dquat q(rotation.w, rotation.x, rotation.y, rotation.z);
    double length = glm::length(q);
    if (length < 1e-12) return glm::vec3(0.0f);
    glm::dmat3 m = glm::mat3_cast(q / length);
    // Never negative, so x comes out between -90 and 90 before wrapping; a pitch of -30 is
    // returned as 330.
    double cosX = std::hypot(m[2][0], m[2][2]);
    double x = std::atan2(-m[2][1], cosX);
    double y, z;
    if (cosX > 1e-6) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal pole: only y -/+ z is defined; its first column is (cos(y'), 0, -sin(y')).
        y = std::atan2(-m[0][2], m[0][0]);
        // At the pole y and z turn about the same axis, so y carries the whole turn.
        z = 0.0;
    }
    constexpr double ToDegrees = 180.0 / 3.14159265358979323846;
    return {Wrap360Float(x * ToDegrees), Wrap360Float(y * ToDegrees), Wrap360Float(z * ToDegrees)};
}

glm::quat Mathf::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float forwardLengthSq = glm::dot(forward, forward);
    if (forwardLengthSq < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 z = forward / std::sqrt(forwardLengthSq);
    glm::vec3 x = glm::cross(up, z);
    float xLengthSq = glm::dot(x, x);
    // When up is zero or parallel to forward there is no sideways axis; the shortest turn from +Z
    // still faces the right way, with the roll left unspecified.
    if (xLengthSq < 1e-12f) return FromToRotation(glm::vec3(0.0f, 0.0f, 1.0f), z);
    x /= std::sqrt(xLengthSq);
    // Recomputed from the other two axes, so up need not be perpendicular to forward.
    glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Mathf::FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    float fromLengthSq = glm::dot(from, from);
    float toLengthSq = glm::dot(to, to);
    if (fromLengthSq < 1e-12f || toLengthSq < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 a = from / std::sqrt(fromLengthSq);
    glm::vec3 b = to / std::sqrt(toLengthSq);
    float cosine = glm::dot(a, b);
    // For opposite directions the cross product vanishes, so a half turn about any perpendicular
    // axis is used.
    if (cosine < -1.0f + 1e-6f) return glm::angleAxis(PI, AnyPerpendicular(a));
    return glm::normalize(glm::rotation(a, b));
}

float Mathf::Angle(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value.
    float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // Rotations within about 0.16 degrees read as identical, which also makes RotateTowards land
    // on its target from there.
    if (dot > 1.0f - 1e-6f) return 0.0f;
    return std::acos(dot) * 2.0f * Rad2Deg;
}

glm::quat Mathf::Slerp(const glm::quat& a, const glm::quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

glm::quat Mathf::SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

glm::quat Mathf::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and 30 allowed, the factor is 1/3; the cap at 1 prevents overshoot.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

bool Mathf::Approximately(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

}  // namespace Engine

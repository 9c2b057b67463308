/*
 * Pins down the conventions and edge cases of the Mathf helpers: Euler angles and quaternions,
 * vector operations, scalar and angle wrapping, and damped smoothing. Most tests run small tables
 * of inputs against hand-worked results, while one uses random rotations and the smoothing tests
 * step a simulation frame by frame. Two helpers carry the tolerant comparisons, one for vectors
 * and one for rotations, where a quaternion and its negation count as equal. Angles are in degrees
 * throughout, and the smoothing calls keep their velocity in a variable that the caller passes
 * back in on the next step.
 */
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "platform/math/Mathf.h"

namespace Engine {
namespace {

// Right, up and forward in the convention that the Euler tests establish: positive yaw carries Z
// toward X.
const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    // The tolerance bounds the distance between the two points, not the separate components. A NaN
    // in either vector makes the comparison false, so it is reported as a failure.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and the
    // absolute value makes q and -q match. The limit of 1 - 1e-5 accepts a difference of roughly
    // half a degree, so this check is much coarser than Near.
    if (std::abs(glm::dot(actual, expected)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    glm::vec3 e = Mathf::EulerAngles(actual), f = Mathf::EulerAngles(expected);
    return ::testing::AssertionFailure() << "euler (" << e.x << ", " << e.y << ", " << e.z << ") != (" << f.x << ", "
                                         << f.y << ", " << f.z << ")";
}

// One direction before and after a rotation; euler holds pitch, yaw and roll in x, y and z, in
// degrees.
struct EulerDirectionCase {
    glm::vec3 euler;
    glm::vec3 input;
    glm::vec3 expected;
};

TEST(MathEuler, RotatesDirectionsByTheFrameRulesAndOrder) {
    // Single-axis rows fix the signs, and the two-axis rows fix the order: roll, then pitch, then
    // yaw. For {0, 90, 90}, roll first takes Y to -X, then yaw takes -X to Z; the reverse order
    // would leave Y unmoved by yaw and end at -X.
    const EulerDirectionCase cases[] = {
        {{0, 90, 0}, Z, X},     // positive yaw turns forward toward right
        {{0, -90, 0}, Z, -X},   //
        {{0, 180, 0}, Z, -Z},   //
        {{90, 0, 0}, Z, -Y},    // positive pitch turns forward down
        {{-90, 0, 0}, Z, Y},    //
        {{0, 0, 90}, X, Y},     // roll about forward
        {{90, 90, 0}, Z, -Y},   // X is applied before Y: the pitch is not undone by the yaw
        {{0, 90, 90}, Y, Z},    // Z is applied before Y
        {{90, 0, 90}, Y, -X},   // Z is applied before X
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Mathf::Euler(c.euler) * c.input, c.expected))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
}

TEST(MathEuler, DecomposesToAnglesInZeroTo360) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 expected;
    };
    // Different angle triples can describe one rotation, so the expected column states which one
    // is chosen. At the poles yaw and roll turn about the same axis and merge into yaw: 30 - 40 =
    // -10, reported as 350, at +90 pitch, and 30 + 40 = 70 at -90.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{0, 450, 0}, {0, 90, 0}},
        {{45, 200, 300}, {45, 200, 300}},
        {{89.5f, 10, 20}, {89.5f, 10, 20}},
        {{120, 0, 0}, {60, 180, 180}},  // the same rotation with pitch kept within +-90
        {{90, 30, 0}, {90, 30, 0}},     // gimbal poles keep the yaw and report no roll
        {{270, 30, 0}, {270, 30, 0}},
        {{90, 30, 40}, {90, 350, 0}},   // at +90 pitch the roll subtracts from the yaw
        {{-90, 30, 40}, {270, 70, 0}},  // at -90 it adds
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        glm::vec3 e = Mathf::EulerAngles(Mathf::Euler(c.euler));
        // The angles are compared as plain numbers, so a result just under 360 where 0 is expected
        // would fail even though the rotation is almost the same. The tolerance is in degrees and
        // wider than the default.
        EXPECT_TRUE(Near(e, c.expected, 2e-3f)) << "from (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z
                                                << ")";
    }
}

TEST(MathEuler, RoundTripsRandomRotationsAndStaysBelow360) {
    // The fixed seed repeats the same sequence on a given standard library, so a reported case
    // number can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> component(-1.0f, 1.0f);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    for (int i = 0; i < 2000; ++i) {
        glm::quat q;
        // Even cases take general rotations from normalized random components. Odd cases alternate
        // between the two poles, at most about 0.001 degrees away from them, with yaw and roll
        // spanning several turns.
        if (i % 2 == 0) {
            q = glm::normalize(glm::quat(component(rng), component(rng), component(rng), component(rng)));
        } else {
            // Near the poles, where decomposition loses precision.
            float pitch = (i % 4 == 1 ? 90.0f : -90.0f) + component(rng) * 1e-3f;
            q = Mathf::Euler(pitch, angle(rng), angle(rng));
        }
        glm::vec3 e = Mathf::EulerAngles(q);
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(e[k], 0.0f);
            // The upper bound is strict, and rounding can break it: adding 360 to a tiny negative
            // angle such as -1e-6 gives exactly 360 in single precision.
            ASSERT_LT(e[k], 360.0f);
        }
        // Rotations are compared instead of angles, because near a pole quite different yaw and
        // roll pairs mean nearly the same rotation.
        ASSERT_TRUE(SameRotation(Mathf::Euler(e), q)) << "case " << i;
    }
}

TEST(MathRotation, LookRotationMapsForwardAndKeepsUp) {
    struct Case {
        glm::vec3 forward, up;
        glm::vec3 expectedUp;
    };
    // Forward is met exactly and up only as far as it allows. For forward (1, 1, 0), removing the
    // part of Y along it leaves (-0.5, 0.5, 0), which normalizes to the expected up.
    const Case cases[] = {
        {Z, Y, Y},
        {X, Y, Y},
        {-Z, Y, Y},
        {{1, 1, 0}, Y, glm::normalize(glm::vec3(-1, 1, 0))},  // up is bent to stay perpendicular
        {Z, X, X},
        {{0, 0, 5}, {0, 3, 0}, Y},  // lengths do not matter
    };
    for (const auto& c : cases) {
        glm::quat q = Mathf::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Z, glm::normalize(c.forward)));
        EXPECT_TRUE(Near(q * Y, c.expectedUp));
    }
    EXPECT_TRUE(SameRotation(Mathf::LookRotation(X), Mathf::Euler(0, 90, 0)));
    // A zero forward gives no direction to look in, and the result is the identity.
    EXPECT_TRUE(SameRotation(Mathf::LookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0)));
    // Looking along the up vector still looks there.
    EXPECT_TRUE(Near(Mathf::LookRotation(Y, Y) * Z, Y));
    EXPECT_TRUE(Near(Mathf::LookRotation(-Y, Y) * Z, -Y));
}

TEST(MathRotation, FromToAndAngleAxis) {
    // The opposite pairs are the hard cases: their cross product is zero and gives no rotation
    // axis, so one has to come from elsewhere. Many axes would do, which is why the test checks
    // only where the vector lands. The last pair shows that lengths are ignored.
    const glm::vec3 pairs[][2] = {{Z, X}, {X, Y}, {Z, -Z}, {X, -X}, {Y, -Y}, {{1, 2, 3}, {-3, 0.5f, 2}}};
    for (const auto& p : pairs) {
        EXPECT_TRUE(Near(Mathf::FromToRotation(p[0], p[1]) * glm::normalize(p[0]), glm::normalize(p[1])));
    }
    EXPECT_TRUE(SameRotation(Mathf::FromToRotation(Z, Z), glm::quat(1, 0, 0, 0)));
    // The axis need not have unit length, and a zero axis gives the identity instead of NaN.
    EXPECT_TRUE(SameRotation(Mathf::AngleAxis(90, {0, 2, 0}), Mathf::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Mathf::AngleAxis(90, glm::vec3(0)), glm::quat(1, 0, 0, 0)));
}

TEST(MathRotation, SlerpRotateTowardsAndAngle) {
    glm::quat identity(1, 0, 0, 0);
    glm::quat yaw90 = Mathf::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Mathf::Slerp(identity, yaw90, 0.5f), Mathf::Euler(0, 45, 0)));
    // The factor is clamped to 1 here, while the unclamped form below carries on past the target:
    // twice 90 degrees is 180.
    EXPECT_TRUE(SameRotation(Mathf::Slerp(identity, yaw90, 2.0f), yaw90));
    EXPECT_TRUE(SameRotation(Mathf::SlerpUnclamped(identity, yaw90, 2.0f), Mathf::Euler(0, 180, 0)));
    // Takes the short way even when the target is stored with the opposite sign.
    EXPECT_TRUE(SameRotation(Mathf::Slerp(identity, -yaw90, 0.5f), Mathf::Euler(0, 45, 0)));

    EXPECT_NEAR(Mathf::Angle(identity, yaw90), 90.0f, 1e-3f);
    EXPECT_NEAR(Mathf::Angle(identity, -yaw90), 90.0f, 1e-3f);
    // The shorter arc is measured, through 0, so 10 and 350 are 20 degrees apart and not 340.
    EXPECT_NEAR(Mathf::Angle(Mathf::Euler(0, 10, 0), Mathf::Euler(0, 350, 0)), 20.0f, 1e-3f);

    EXPECT_TRUE(SameRotation(Mathf::RotateTowards(identity, yaw90, 30), Mathf::Euler(0, 30, 0)));
    // A step larger than the remaining 90 degrees stops at the target. Equal rotations, next,
    // leave no arc to turn through and must come back unchanged.
    EXPECT_TRUE(SameRotation(Mathf::RotateTowards(identity, yaw90, 100), yaw90));
    EXPECT_TRUE(SameRotation(Mathf::RotateTowards(yaw90, yaw90, 5), yaw90));
}

TEST(MathRotation, ApproximatelyComparesRotationsNotSigns) {
    glm::quat q = Mathf::Euler(10, 20, 30);
    EXPECT_TRUE(Mathf::Approximately(q, q));
    EXPECT_TRUE(Mathf::Approximately(q, -q));
    // These two lines bracket the tolerance between 0.1 and 0.2 degrees. Their dot products with
    // the identity fall short of 1 by about 3.8e-7 and 1.5e-6, close to the limits of single
    // precision.
    EXPECT_TRUE(Mathf::Approximately(glm::quat(1, 0, 0, 0), Mathf::Euler(0, 0.1f, 0)));
    EXPECT_FALSE(Mathf::Approximately(glm::quat(1, 0, 0, 0), Mathf::Euler(0, 0.2f, 0)));
}

TEST(MathVector, AnglesAndSignedAngles) {
    EXPECT_NEAR(Mathf::Angle(Z, X), 90.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Angle(X, -X), 180.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Angle({1, 1, 0}, X * 7.0f), 45.0f, 1e-4f);
    // A zero vector has no direction; the angle is defined as exactly 0 so that normalizing it
    // cannot leak NaN.
    EXPECT_EQ(Mathf::Angle(glm::vec3(0), X), 0.0f);
    EXPECT_NEAR(Mathf::SignedAngle(Z, X, Y), 90.0f, 1e-4f);
    EXPECT_NEAR(Mathf::SignedAngle(Z, -X, Y), -90.0f, 1e-4f);
    // Reversing the axis reverses the sign, as the same turn is then seen from the other side.
    EXPECT_NEAR(Mathf::SignedAngle(Z, X, -Y), -90.0f, 1e-4f);
    // The sign agrees with the rotation that yaw applies.
    glm::vec3 turned = Mathf::Euler(0, 40, 0) * Z;
    EXPECT_NEAR(Mathf::SignedAngle(Z, turned, Y), 40.0f, 1e-3f);
}

TEST(MathVector, ProjectionsReflectionAndClamp) {
    EXPECT_TRUE(Near(Mathf::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    // A zero direction projects to zero, and a zero plane normal, below, removes nothing. The two
    // projections therefore still add up to the original vector.
    EXPECT_TRUE(Near(Mathf::Project({3, 4, 5}, glm::vec3(0)), glm::vec3(0)));
    EXPECT_TRUE(Near(Mathf::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
    EXPECT_TRUE(Near(Mathf::ProjectOnPlane({3, 4, 5}, glm::vec3(0)), {3, 4, 5}));
    EXPECT_TRUE(Near(Mathf::Reflect({1, -1, 0}, Y), {1, 1, 0}));
    // The length is 5, so a limit of 2.5 halves the vector and keeps its direction.
    EXPECT_TRUE(Near(Mathf::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(Near(Mathf::ClampMagnitude({3, 4, 0}, 10), {3, 4, 0}));
}

TEST(MathVector, InterpolationAndMoveTowards) {
    EXPECT_TRUE(Near(Mathf::Lerp(X, Y, 1.5f), Y));
    // X + 2 * (Y - X) = (-1, 2, 0), beyond Y, where the clamped call above stopped at Y.
    EXPECT_TRUE(Near(Mathf::LerpUnclamped(X, Y, 2.0f), {-1, 2, 0}));
    // Direction turns through 45 degrees while the length goes from 2 to 4.
    glm::vec3 half = Mathf::Slerp(X * 2.0f, Z * 4.0f, 0.5f);
    EXPECT_NEAR(glm::length(half), 3.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Angle(half, X), 45.0f, 1e-3f);
    EXPECT_TRUE(Near(Mathf::Slerp(X, Z, 3.0f), Z));
    EXPECT_TRUE(Near(Mathf::SlerpUnclamped(X, Z, 2.0f), -X));
    // A straight blend would pass through zero at the midpoint; a length of 1 shows that the
    // vector swings round instead.
    EXPECT_NEAR(glm::length(Mathf::Slerp(X, -X, 0.5f)), 1.0f, 1e-4f);  // opposite directions still turn

    EXPECT_TRUE(Near(Mathf::MoveTowards(glm::vec3(0), {10, 0, 0}, 3), {3, 0, 0}));
    EXPECT_TRUE(Near(Mathf::MoveTowards(glm::vec3(0), {1, 0, 0}, 3), {1, 0, 0}));
    // A negative step moves directly away from the target.
    EXPECT_TRUE(Near(Mathf::MoveTowards(glm::vec3(0), {10, 0, 0}, -1), {-1, 0, 0}));

    EXPECT_TRUE(Mathf::Approximately(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.000001f)));
    EXPECT_FALSE(Mathf::Approximately(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.0001f)));
}

TEST(MathScalar, AngleWrapping) {
    struct Case {
        float current, target, delta;
    };
    // Results lie above -180 and up to and including 180, so a half turn is positive whichever way
    // it is written: -180 and 540 both give 180. From 720 to 5 the raw difference is -715, and
    // adding two turns gives 5.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180},
                          {0, 540, 180},  {720, 5, 5},   {-30, 30, 60}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
    }
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // Only 20 degrees remain across the wrap, less than the step of 50, so the result is the
    // target itself.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10, 1e-4f);

    EXPECT_NEAR(Mathf::Repeat(7, 3), 1, 1e-5f);
    // Negative input wraps upward, -1 + 3 = 2, unlike std::fmod, which would keep the sign.
    EXPECT_NEAR(Mathf::Repeat(-1, 3), 2, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(1.5f, 1), 0.5f, 1e-5f);
    // With length 2 the cycle is 4 long: 3 is on the way back, 4 - 3 = 1, and 5 is 1 into the next
    // cycle.
    EXPECT_NEAR(Mathf::PingPong(3, 2), 1, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(5, 2), 1, 1e-5f);
}

TEST(MathScalar, ClampLerpMoveAndSign) {
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(10, 20, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 2.0f), 30.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // The range may run downward: (25 - 20) / (10 - 20) = -0.5, clamped to 0. An empty range,
    // next, gives 0 instead of dividing by zero.
    EXPECT_EQ(Mathf::InverseLerp(20, 10, 25), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2.0f);
    // Zero counts as positive, so the result is never 0 for it.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // A tolerance proportional to the operands would vanish at this size, so comparing with zero
    // needs an absolute floor.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));
}

TEST(MathScalar, RoundsHalvesToEven) {
    // Exact halves go to the even neighbour, so 0.5 and 2.5 round down while 1.5 and 3.5 round up.
    // Values just off a half go to the nearest integer. For -0.5 the sign of a zero result does
    // not matter, because -0.0 equals 0.0.
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},      {3.5f, 4},     {-0.5f, 0},
                                           {-1.5f, -2}, {-2.5f, -2}, {2.4999f, 2},   {2.5001f, 3},  {-2.5001f, -3},
                                           {7.0f, 7},   {-7.0f, -7}, {1000.5f, 1000}, {1001.5f, 1002}};
    for (auto [value, expected] : cases) {
        EXPECT_EQ(Mathf::RoundToInt(value), expected) << value;
        EXPECT_EQ(Mathf::Round(value), static_cast<float>(expected)) << value;
    }
}

TEST(MathSmoothDamp, FollowsTheCriticallyDampedSpring) {
    // x(t) = target - (target - x0) (1 + w t) e^(-w t), w = 2 / smoothTime, starting at rest.
    const float smoothTime = 0.5f, dt = 1.0f / 60.0f;
    float value = 0.0f, velocity = 0.0f;
    float previous = value;
    for (int frame = 1; frame <= 60; ++frame) {
        // The velocity is updated in place and must survive between calls; resetting it would
        // restart the spring from rest on every frame.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, smoothTime, Mathf::Infinity, dt);
        ASSERT_GT(value, previous);  // monotonic approach
        ASSERT_LE(value, 10.0f);     // never past the target
        previous = value;
        if (frame % 20 == 0) {
            // With w = 4 the first sample, at t = 1/3, should be about 3.85. The tolerance of 0.05
            // leaves room for a stepwise approximation of the exact curve.
            float t = frame * dt, w = 2.0f / smoothTime;
            EXPECT_NEAR(value, 10.0f - 10.0f * (1.0f + w * t) * std::exp(-w * t), 0.05f) << "t=" << t;
        }
    }
    EXPECT_GT(velocity, 0.0f);
}

TEST(MathSmoothDamp, LimitsSpeedAndIgnoresZeroDelta) {
    float value = 0.0f, velocity = 0.0f;
    for (int i = 0; i < 30; ++i) {
        float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, 0.1f);
        // The limit of 5 units per second over 0.1 seconds allows 0.5 per step. Thirty steps cover
        // at most about 15 of the 100 units, so the cap matters throughout the loop.
        EXPECT_LE(next - value, 5.0f * 0.1f + 1e-4f);
        value = next;
    }
    float before = value, beforeVelocity = velocity;
    // With no time elapsed, both value and velocity must stay exactly as they were, which rules
    // out dividing by the time step here.
    EXPECT_EQ(Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, 0.0f), before);
    EXPECT_EQ(velocity, beforeVelocity);

    // Already at the target: no NaN from the zero step.
    float at = 3.0f, v = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(at, 3.0f, v, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_FALSE(std::isnan(v));
}

TEST(MathSmoothDamp, VectorAndAngleVariants) {
    glm::vec3 position(0.0f), velocity(0.0f);
    const glm::vec3 target(3, 0, 4);
    for (int i = 0; i < 600; ++i) {
        // The speed limit applies to the vector as a whole: the target is 5 units away, so at 2
        // units per second it takes at least 2.5 of the 10 simulated seconds. Limiting components
        // separately could bend the path off the line checked below.
        position = Mathf::SmoothDamp(position, target, velocity, 0.3f, 2.0f, 1.0f / 60.0f);
        ASSERT_LE(glm::length(position), 5.0f + 1e-4f);
        // Stays on the straight line to the target.
        ASSERT_NEAR(glm::length(glm::cross(glm::normalize(target), position)), 0.0f, 1e-4f);
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));

    // Turns the short way across 0/360.
    float angle = 350.0f, angularVelocity = 0.0f;
    float first = Mathf::SmoothDampAngle(angle, 10.0f, angularVelocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    // Rising above 350 shows that the turn goes through 360, a distance of 20, and not back down
    // through 340.
    EXPECT_GT(first, 350.0f);
    angle = first;
    for (int i = 0; i < 300; ++i) {
        angle = Mathf::SmoothDampAngle(angle, 10.0f, angularVelocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    }
    // The angle may settle at 370 instead of 10, so the wrapped difference is compared rather than
    // the raw value.
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace Engine

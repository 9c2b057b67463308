/*
 * Checks the engine's clocks and random source by running frames and comparing the numbers that
 * come out. Frames come from Step with its fixed FrameDelta, or from world.Step with a delta of
 * the test's choosing, and Time is read afterwards. The random checks draw thousands of values for
 * their bounds, then reseed to compare two sequences.
 */
#include <set>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/testing/EngineTest.h"

using namespace Engine;

namespace {

using TimeRandomTest = EngineTest;

TEST_F(TimeRandomTest, ClocksAdvanceByScaledUnscaledAndClampedDeltas) {
    // Sixty frames make one unscaled second, so FrameDelta is 1/60 s and half scale leaves 0.5 s
    // of game time.
    Time::SetTimeScale(0.5f);
    Step(60);
    EXPECT_NEAR(Time::GameTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::DeltaTime(), FrameDelta * 0.5f, 1e-6f);
    EXPECT_EQ(Time::FrameCount(), 60);

    Time::SetTimeScale(1.0f);
    world.Step(2.0f);  // a long hitch: game time advances by the maximum delta only
    EXPECT_NEAR(Time::DeltaTime(), Time::MaximumDeltaTime(), 1e-6f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 2.0f, 1e-6f);
    // Fixed time moves in whole steps, so one step is the tolerance.
    EXPECT_NEAR(Time::FixedTime(), Time::GameTime(), Time::FixedDeltaTime());
}

TEST_F(TimeRandomTest, FixedStepsSeeTheFixedDelta) {
    struct Probe : Behaviour {
        float fixedDelta = 0.0f, updateDelta = 0.0f;
        void FixedUpdate() override { fixedDelta = Time::DeltaTime(); }
        void Update() override { updateDelta = Time::DeltaTime(); }
    };
    auto* probe = GameObject::Create("P")->AddComponent<Probe>();
    // Three frames last 0.05 s, long enough for a 0.02 s fixed step to run.
    Step(3);
    EXPECT_FLOAT_EQ(probe->fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(probe->updateDelta, FrameDelta);
}

TEST_F(TimeRandomTest, RangesKeepTheirEndsAndTheSeedRepeatsTheSequence) {
    std::set<int> ints;
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        ints.insert(Random::Range(0, 4));
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        float v = Random::Value();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f + 1e-5f);
        ASSERT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-4f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3})) << "the maximum is excluded";
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    // An empty range returns its bound instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);

    Random::InitState(7);
    float first = Random::Value();
    int second = Random::Range(0, 1000);
    Random::InitState(7);
    // Draws advance one state, so they repeat in the same order.
    EXPECT_EQ(Random::Value(), first);
    EXPECT_EQ(Random::Range(0, 1000), second);
}

}  // namespace

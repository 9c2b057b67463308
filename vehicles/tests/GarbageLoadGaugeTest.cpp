/*
 * Checks how the load gauge's bar moves over time and when it is shown. The easing and dump tests
 * never call Activate, so they also rely on the value moving while the bar is hidden.
 */
#include <gtest/gtest.h>

#include "platform/testing/EngineTest.h"
#include "vehicles/tests/GarbageTestRig.h"

namespace App {
namespace {

class GarbageLoadGaugeTest : public Engine::EngineTest {
protected:
    GarbageCapacity* gauge = Vehicles::Garbage::Testing::MakeGauge();
    float Value() const { return gauge->slider->Value(); }
    // Eases for a while and records that the value never went past the target.
    void EaseFor(float seconds, float target, bool up) {
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            StepSeconds(0.1f);
            if (up)
                ASSERT_LE(Value(), target + 1e-5f);
            else
                ASSERT_GE(Value(), target - 1e-5f);
        }
    }
};

TEST_F(GarbageLoadGaugeTest, TheGaugeEasesInQuartersWithoutPassingItsTarget) {
    EXPECT_EQ(GarbageCapacity::Instance(), gauge);
    gauge->slider->SetValue(0.5f);
    // Three loads of four give a target of 0.75, approached from 0.5; one load later gives 0.25,
    // approached from above. The last argument matches the direction of travel.
    gauge->SetValue(3, 2.0f, true);
    EaseFor(4.0f, 0.75f, true);
    EXPECT_NEAR(Value(), 0.75f, 0.01f);
    gauge->SetValue(1, 2.0f, false);
    EaseFor(4.0f, 0.25f, false);
    EXPECT_NEAR(Value(), 0.25f, 0.01f);
}

TEST_F(GarbageLoadGaugeTest, ADumpEmptiesAFullGaugeLinearly) {
    // A start other than full shows that Dump sets the bar to 1 itself.
    gauge->slider->SetValue(0.25f);
    gauge->Dump(5.0f);
    Step();
    EXPECT_NEAR(Value(), 1.0f, 0.01f) << "a dump starts from a full gauge";
    // Half of the 5 s leaves 1 - 2.5 / 5 = 0.5; the next 2.6 s pass the end, where the value must
    // be exactly 0.
    StepSeconds(2.5f);
    EXPECT_NEAR(Value(), 0.5f, 0.02f);
    StepSeconds(2.6f);
    EXPECT_EQ(Value(), 0.0f);
}

// Activations are not counted: after two of them a single Deactivate hides both bar and caption.
TEST_F(GarbageLoadGaugeTest, ShownAndHiddenOnlyOnce) {
    EXPECT_FALSE(gauge->IsActive()) << "hidden until the player sits in a garbage truck";
    EXPECT_FALSE(gauge->slider->GameObject().ActiveSelf());
    gauge->Deactivate();
    EXPECT_FALSE(gauge->IsActive());
    gauge->Activate();
    gauge->Activate();
    EXPECT_TRUE(gauge->IsActive());
    EXPECT_TRUE(gauge->text->ActiveSelf());
    gauge->Deactivate();
    EXPECT_FALSE(gauge->text->ActiveSelf());
    EXPECT_FALSE(gauge->slider->GameObject().ActiveSelf());
}

}  // namespace
}  // namespace App

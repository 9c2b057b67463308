/*
 * Checks the animator helpers against a real Animator driven by a small in-memory controller. The
 * fixture makes a fresh character for each of its tests, and time passes only through its step
 * calls, so the expected blend positions can be worked out by hand. The event guard needs no
 * animator and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/animation/AnimatorEventBugFix.h"
#include "foundation/animation/AnimatorMachine.h"
#include "foundation/animation/AnimatorState.h"
#include "foundation/animation/AutoBlend.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

// The transition targets the machine, not a state, so it enters through the machine's
// defaultState, GetInCar. No transition leads back to Idle.
const char* const controllerJson = R"({
  "parameters": [{"name": "Blend", "type": "float"}, {"name": "Drive", "type": "bool"}],
  "clips": {"Idle": {"length": 1.0, "loop": true}, "GetIn": {"length": 1.0}},
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [{"name": "Idle", "motion": "Idle",
                "transitions": [{"to": "CarMachine", "conditions": ["Drive"], "duration": 0.5, "fixedDuration": true}]}],
    "machines": [{"name": "CarMachine", "defaultState": "GetInCar",
                  "states": [{"name": "GetInCar", "motion": "GetIn"}]}]}]
})";

class AnimatorHelpersTest : public Engine::EngineTest {
protected:
    AnimatorHelpersTest() {
        animator = Engine::GameObject::Create("Character")->AddComponent<Engine::Animator>();
        animator->SetController(Engine::AnimatorController::FromJson(nlohmann::json::parse(controllerJson), "Test"));
        Step();
    }
    Engine::Animator* animator;
};

TEST_F(AnimatorHelpersTest, StateHandlesAnswerForCurrentAndNextStates) {
    AnimatorState idle("Base Layer.Idle", animator, 0);
    // The path of a nested state includes its machine: layer, machine, state.
    AnimatorState getIn("Base Layer.CarMachine.GetInCar", animator, 0);
    AnimatorMachine car({getIn});
    EXPECT_TRUE(idle.Running());
    EXPECT_FALSE(getIn.RunningNext()) << "no transition runs";
    EXPECT_FALSE(car.RunningNowOrNext());

    animator->SetBool("Drive", true);
    Step(2);  // the parameter is seen at the next update; the 0.5 s blend is under way
    EXPECT_TRUE(idle.Running());
    EXPECT_TRUE(getIn.RunningNext());
    EXPECT_TRUE(car.RunningNowOrNext());
    EXPECT_FALSE(car.Running());
    // 0.6 s is longer than the 0.5 s blend, so the transition has ended and Idle is neither
    // current nor next.
    StepSeconds(0.6f);
    EXPECT_TRUE(car.Running());
    EXPECT_FALSE(idle.RunningNowOrNext());

    // Nothing in the controller leaves CarMachine, so this call is what brings Idle back.
    idle.RunPrompt();
    Step();
    EXPECT_TRUE(idle.Running());
}

TEST_F(AnimatorHelpersTest, AutoBlendMovesLinearlyAndLandsExactlyOnTheTarget) {
    AutoBlend blend(Engine::Animator::StringToHash("Blend"), 2.0f, animator);
    EXPECT_TRUE(blend.Done());
    blend.BlendTo(1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.0f) << "nothing is written before the step";
    // At 2 units per second, 0.25 s moves the value from 0 to 0.5.
    blend.Step(0.25f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
    EXPECT_FALSE(blend.Done());
    // 0.3 s would add 0.6 and reach 1.1; the blend stops at the target instead, hence the exact
    // comparison.
    blend.Step(0.3f);
    EXPECT_EQ(animator->GetFloat("Blend"), 1.0f);
    EXPECT_TRUE(blend.Done());

    animator->SetFloat("Blend", 0.2f);
    blend.Step(1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.2f) << "a finished blend leaves the parameter alone";

    blend.BlendTo(0.2f);  // the current value: the next step sets it exactly and ends
    blend.Step(0.01f);
    EXPECT_EQ(animator->GetFloat("Blend"), 0.2f);
    EXPECT_TRUE(blend.Done());

    // Takes effect without a step, and moves the target along with the parameter.
    blend.ForceValue(-1.0f);
    EXPECT_EQ(animator->GetFloat("Blend"), -1.0f);
    EXPECT_EQ(blend.TargetValue(), -1.0f);
}

TEST(AnimatorEventBugFixTest, EachEventTakesEffectOncePerRun) {
    // Three flags cover the events 0 to 2, each with its own state: firing 2 does not use up 0.
    AnimatorEventBugFix guard(3);
    EXPECT_TRUE(guard.SetFiredAndTest(2));
    EXPECT_FALSE(guard.SetFiredAndTest(2));
    EXPECT_TRUE(guard.SetFiredAndTest(0));
    guard.Clear();
    EXPECT_TRUE(guard.SetFiredAndTest(2));
    EXPECT_FALSE(guard.SetFiredAndTest(3)) << "outside the flags";
}

}  // namespace
}  // namespace App

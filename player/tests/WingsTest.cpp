/*
 * Checks the timing of the wing cycles and the playback of the wings model. A cycle is driven by
 * game time alone: the tests begin it, move its start into the past and ask what it allows now, so
 * little real stepping is needed. The query Glide also changes the cycle, stamping the glide's
 * start and restarting the flapping, so the order of the checks matters.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/testing/EngineTest.h"
#include "player/definition/WingsAnimationHandler.h"
#include "player/flight/WingsController.h"

namespace App::Player {
namespace {

class WingsTest : public Engine::EngineTest {
protected:
    // A cycle begun that many seconds ago.
    static void BegunAgo(WingsAnimationSettings& cycle, float seconds) {
        // Begin has to come first, so that the start time written next is the one that stays.
        cycle.Begin();
        cycle.startTime = Engine::Time::GameTime() - seconds;
    }
};

TEST_F(WingsTest, ForceIsAllowedFromHalfToJustBeforeTheEndOfEveryFlap) {
    StepSeconds(3.0f);  // game time to go back in
    const struct {
        // A flap lasts one second and only the part within the current flap counts: 1.2 s is 0.2
        // into the second flap, too early, while 1.75 s is 0.75 into it, late enough.
        float intoCycle;
        bool force;
    } cases[] = {{0.0f, false}, {0.49f, false}, {0.5f, true}, {0.99f, true}, {1.2f, false}, {1.75f, true}};
    for (const auto& c : cases) {
        WingsAnimationSettings cycle;
        BegunAgo(cycle, c.intoCycle);
        EXPECT_EQ(cycle.CanAddForce(), c.force) << c.intoCycle << " s into the cycle";
    }
}

TEST_F(WingsTest, GlideStartsAfterTheFlappingTimeAndFlappingStartsAgainAfterTheGlide) {
    StepSeconds(10.0f);
    WingsAnimationSettings cycle;
    BegunAgo(cycle, 1.0f);
    EXPECT_GE(cycle.startGlideTime, cycle.startGlideTimeMin);
    EXPECT_LE(cycle.startGlideTime, cycle.startGlideTimeMax);
    EXPECT_GE(cycle.glideDelay, cycle.glideDelayMin);
    EXPECT_LE(cycle.glideDelay, cycle.glideDelayMax);
    EXPECT_FALSE(cycle.Glide()) << "still flapping";

    const float now = Engine::Time::GameTime();
    // Puts the start exactly one flapping time back, the earliest moment at which the glide may
    // begin.
    cycle.startTime = now - cycle.startGlideTime;
    EXPECT_TRUE(cycle.Glide());
    EXPECT_EQ(cycle.startGlide, now) << "the glide's start is stamped by the first query";

    // Makes the glide 0.01 s older than its allowed length, so the next query has to end it and
    // restart the cycle.
    cycle.startGlide = now - cycle.glideDelay - 0.01f;
    EXPECT_FALSE(cycle.Glide()) << "the glide is over";
    EXPECT_TRUE(cycle.Running());
    EXPECT_EQ(cycle.startTime, now) << "the cycle starts over";
    EXPECT_FALSE(cycle.gliding);

    cycle.End();
    EXPECT_FALSE(cycle.Running());
    EXPECT_EQ(cycle.startTime, 0.0f);
}

TEST_F(WingsTest, DeactivateOtherLeavesTheGivenCycleAsItIs) {
    auto* wings = Engine::GameObject::Create("Player")->AddComponent<WingsController>();
    // Moves game time on, so that a start 0.5 s ago stays above the zero that End leaves in
    // startTime.
    StepSeconds(1.0f);
    WingsAnimationSettings* cycles[] = {&wings->upWingsAnimationSettings,   &wings->idleWingsAnimationSettings,
                                        &wings->leftWingsAnimationSettings, &wings->rightWingsAnimationSettings,
                                        &wings->frontWingsAnimationSettings, &wings->backWingsAnimationSettings};
    for (WingsAnimationSettings* cycle : cycles) BegunAgo(*cycle, 0.5f);
    WingsAnimationSettings& kept = wings->frontWingsAnimationSettings;
    const float keptStart = kept.startTime;
    wings->DeactivateOther(kept);
    for (WingsAnimationSettings* cycle : cycles) EXPECT_EQ(cycle->Running(), cycle == &kept);
    EXPECT_EQ(kept.startTime, keptStart);
    // The cycle that DeactivateOther spared is still running here, so this shows that
    // DeactivateAll makes no exception.
    wings->DeactivateAll();
    EXPECT_FALSE(kept.Running());
}

TEST_F(WingsTest, TheWingsModelVariesItsIdleAndPlaysFasterWhileMoving) {
    auto* root = Engine::GameObject::Create("Player");
    // Kept inactive while it is put together, so the handler already has its animator when the
    // object is switched on.
    root->SetActive(false);
    auto* model = Engine::GameObject::Create("Wings", &root->Transform())->AddComponent<Engine::Animator>();
    model->SetController(Engine::AnimatorController::Load("Animation/Wings"));
    auto* handler = root->AddComponent<Definition::WingsAnimationHandler>();
    handler->SetWingsAnimator(model);
    root->SetActive(true);
    Step();
    EXPECT_EQ(model->Speed(), Definition::WingsAnimationHandler::IdleTimeScale);
    handler->SetFlyZ(0.5f);
    Step();
    EXPECT_EQ(model->Speed(), Definition::WingsAnimationHandler::OtherTimeScale);
    handler->SetFlyZ(0.0f);
    Step();
    EXPECT_EQ(model->Speed(), Definition::WingsAnimationHandler::IdleTimeScale);

    // Redrawn every ten seconds: over a few minutes both variations come up.
    bool seen[2] = {false, false};
    // If both variations were equally likely, 20 draws would show only one of them about once in
    // 500,000 runs.
    for (int draw = 0; draw < 20; ++draw) {
        StepSeconds(Definition::WingsAnimationHandler::RandomTimeDelay);
        const int state = handler->RandomState();
        // Has to be fatal, because the value is used as an index into the two-element array on the
        // next line.
        ASSERT_TRUE(state == 0 || state == 1);
        seen[state] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
}  // namespace App::Player

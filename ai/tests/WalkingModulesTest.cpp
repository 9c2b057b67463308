/*
 * Drives the free-walk, flee and burning modules on a walker in a small scene and checks which
 * command, speed and target the walker ends up with. The fixture builds the scene and the NPC and
 * steps past the walker's wait; a test then adds a module switched off, enables it and advances
 * frames. Module and walker meet in the walker's command, which CompareCommand checks for both its
 * owner and its state. The flee tests also follow the agent's cost for the avoided area, because
 * that setting sits on the agent and not on the module.
 */
#include <memory>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/NavmeshWalker.h"
#include "ai/modules/BurningAIModule.h"
#include "ai/modules/FleeAIModule.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "ai/tests/fixtures/WalkingNpcScene.h"
#include "foundation/classification/Tags.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshAreas.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"

namespace App::AI {
namespace {

class WalkingModulesTest : public Engine::EngineTest {
protected:
    WalkingModulesTest() {
        Testing::BuildWalkingNpcScene(world);
        walker = Testing::MakeWalkingNpc({0.0f, 0.0f, 0.0f});
        Step(30);  // past the walker's first-update wait
    }

    template <class Module>
    Module* AddModule() {
        // Left off so that a test can finish the setup first, as the flee fixture does with its
        // clip, and choose the frame on which the module takes the walker over.
        auto* module = walker->GameObject().AddComponent<Module>();
        module->SetEnabled(false);
        return module;
    }

    Engine::Transform& Body() const { return walker->ComponentsRoot(); }
    Engine::NavMeshAgent& Agent() const { return *walker->Agent(); }
    Engine::Transform& Player() const { return Engine::FindWithTag(Tags::Player)->Transform(); }

    // Frames until the walker's target changes, at most the given time; -1 when it does not.
    int FramesUntilNewTarget(float seconds) {
        const glm::vec3 before = walker->Target();
        // Counted at 60 frames a second, so 6 s allows 360 steps. The comparison is exact: any
        // change of the target ends the count.
        for (int frame = 1; frame <= static_cast<int>(seconds * 60.0f); ++frame) {
            Step();
            if (walker->Target() != before) return frame;
        }
        return -1;
    }

    NavmeshWalker* walker;
};

TEST_F(WalkingModulesTest, FreeWalkStrollsOnToANewPointAsSoonAsTheWalkerArrives) {
    auto* freeWalk = AddModule<FreeWalkAIModule>();
    freeWalk->SetEnabled(true);
    Step();
    EXPECT_TRUE(walker->CompareCommand(freeWalk, NavmeshWalkerState::RandomWalk));
    EXPECT_EQ(walker->Speed(), NavmeshWalkerSpeed::Walk);

    // Two walks in a row, so that the point chosen on arrival is itself walked to and replaced.
    for (int walk = 0; walk < 2; ++walk) {
        const glm::vec3 target = walker->Target();
        glm::vec3 lastPosition = Body().Position();
        // The limit is 90 s of frames. The position is saved before each step, so after the loop
        // it is the place held just before the target changed; on a timeout the target is still
        // the old one and the assertion below stops the test.
        for (int frame = 0; frame < 60 * 90 && walker->Target() == target; ++frame) {
            lastPosition = Body().Position();
            Step();
        }
        ASSERT_NE(walker->Target(), target);
        EXPECT_LT(glm::distance(glm::vec2(lastPosition.x, lastPosition.z), glm::vec2(target.x, target.z)), 1.5f)
            << "a new point only on arrival";
        EXPECT_TRUE(walker->CompareCommand(freeWalk, NavmeshWalkerState::RandomWalk));
    }
    freeWalk->SetEnabled(false);
    EXPECT_EQ(walker->State(), NavmeshWalkerState::Stay);
}

class FleeModuleTest : public WalkingModulesTest {
protected:
    FleeModuleTest() {
        walker->GameObject().AddComponent<Engine::AudioSource>();
        flee = AddModule<FleeAIModule>();
        flee->clip = {Engine::AudioClip::Create("Scream", 44100, 1, 44100)};
        // The player stands 3 m south of the NPC, which makes +Z the way straight out.
        Player().SetPosition({0.0f, 0.0f, -3.0f});
    }

    // A wall just ahead of the NPC in the direction it flees.
    void WallAhead() {
        auto* wall = Engine::GameObject::Create("Wall")->AddComponent<Engine::BoxCollider>();
        wall->SetSize({6.0f, 3.0f, 0.4f});
        // The near face is at z = 0.65 - 0.2 = 0.45 m, and the 6 m width leaves 3 m of wall on
        // either side of the NPC.
        wall->Transform().SetPosition({0.0f, 1.5f, 0.65f});
    }

    float AvoidedCost() const { return Agent().GetAreaCost(Engine::NavMeshAreas::Avoided); }
    std::size_t Screams() const { return walker->GetComponent<Engine::AudioSource>()->OneShots().size(); }

    FleeAIModule* flee;
};

TEST_F(FleeModuleTest, AFlightAtRunningSpeedScreamsOnceAndStaysStraightAwayFromThePlayer) {
    flee->SetEnabled(true);
    EXPECT_TRUE(walker->CompareCommand(flee, NavmeshWalkerState::Flee));
    EXPECT_EQ(walker->ChaserTransform(), &Player());
    Step(3);
    EXPECT_TRUE(flee->Screamed()) << "the start of the flight is slow";
    EXPECT_EQ(Screams(), 1u);
    StepSeconds(3.0f);
    EXPECT_TRUE(walker->CompareCommand(flee, NavmeshWalkerState::Flee)) << "never stuck at running speed";
    // About 3.05 s have passed since the start at z = 0, so 8 m needs an average above 2.6 m/s.
    EXPECT_GT(Body().Position().z, 8.0f);
    EXPECT_FLOAT_EQ(AvoidedCost(), 5.0f);
}

TEST_F(FleeModuleTest, AFlightHeldAgainstAWallForASecondTurnsToRandomRunningThroughTheAvoidedArea) {
    WallAhead();
    flee->SetEnabled(true);
    // The two waits bracket the one-second limit: at 0.9 s the flight still holds, at 1.2 s it has
    // turned.
    StepSeconds(0.9f);
    EXPECT_TRUE(walker->CompareCommand(flee, NavmeshWalkerState::Flee));
    StepSeconds(0.3f);
    EXPECT_TRUE(walker->CompareCommand(flee, NavmeshWalkerState::RandomWalk));
    EXPECT_EQ(walker->Speed(), NavmeshWalkerSpeed::RunFast);
    EXPECT_EQ(walker->ChaserTransform(), nullptr);
    EXPECT_FLOAT_EQ(AvoidedCost(), 0.0f);
    EXPECT_FALSE(flee->Screamed()) << "the next flight may scream again";

    // Arrived or pathless (the agent no longer wants to move), it runs on to another point.
    walker->Stop();
    // Gives the module updates in which to find the agent stopped and order the next run.
    Step(2);
    EXPECT_TRUE(walker->CompareCommand(flee, NavmeshWalkerState::RandomWalk));

    flee->SetEnabled(false);
    EXPECT_EQ(walker->State(), NavmeshWalkerState::Stay);
    EXPECT_FLOAT_EQ(AvoidedCost(), 5.0f);
}

// The brain switches the module off while a ragdoll has the agent off: the area must come back all the same,
// or the NPC keeps it free in every later life from the pool.
TEST_F(FleeModuleTest, SwitchingTheFlightOffWhileTheAgentIsOffStillGivesTheAvoidedAreaBack) {
    WallAhead();
    flee->SetEnabled(true);
    StepSeconds(1.5f);
    // Proves that the area really was freed; without this the later check for 5 would pass with
    // nothing to give back.
    ASSERT_FLOAT_EQ(AvoidedCost(), 0.0f);
    // The order is the point here: the module goes off while the agent is disabled, and the cost
    // is read once the agent is back on.
    Agent().SetEnabled(false);
    flee->SetEnabled(false);
    Agent().SetEnabled(true);
    EXPECT_FLOAT_EQ(AvoidedCost(), 5.0f);

    walker->ResetStates();
    flee->SetEnabled(true);
    // The wall is still there, so the step count stays small: a flight held for a second would
    // free the area again.
    Step(3);
    EXPECT_FLOAT_EQ(AvoidedCost(), 5.0f) << "the next straight flight avoids the area again";
    EXPECT_TRUE(flee->Screamed());
}

TEST_F(WalkingModulesTest, BurningRunsFastAndTurnsToANewPointEveryThreeToFiveSeconds) {
    auto* burning = AddModule<BurningAIModule>();
    burning->SetEnabled(true);
    EXPECT_TRUE(walker->CompareCommand(burning, NavmeshWalkerState::RandomWalk));
    EXPECT_EQ(walker->Speed(), NavmeshWalkerSpeed::RunFast);
    for (int turn = 0; turn < 3; ++turn) {
        // The count restarts at the frame of the last change, so each interval is measured by
        // itself. Waiting 6 s lets a late turn show as a number above 301, and no turn at all
        // gives -1, which fails the lower bound.
        const int frames = FramesUntilNewTarget(6.0f);
        EXPECT_GE(frames, 3 * 60);
        EXPECT_LE(frames, 5 * 60 + 1);
    }
    burning->SetEnabled(false);
    EXPECT_EQ(walker->State(), NavmeshWalkerState::Stay);
}

}  // namespace
}  // namespace App::AI

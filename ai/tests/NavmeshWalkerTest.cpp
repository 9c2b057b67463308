/*
 * Gives one walking NPC its commands in a stepped scene and checks its state, its target and which
 * part turns the body. The fixture builds the scene, then the NPC at the origin and a plain
 * Behaviour that acts as the commander. A test issues a command, steps frames and reads the
 * outcome off the walker, its agent and its CharacterControl. The walker waits until its 30th
 * frame for its first update, so the step counts are part of what is checked. The last test leaves
 * the walker alone and tries the ring scan on the same mesh.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/BlockRotationManager.h"
#include "ai/NavMeshUtils.h"
#include "ai/NavmeshWalker.h"
#include "ai/tests/fixtures/WalkingNpcScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/testing/EngineTest.h"
#include "player/CharacterControl.h"
#include "player/RigidbodyHelper.h"

namespace App::AI {
namespace {

class NavmeshWalkerTest : public Engine::EngineTest {
protected:
    // Runs anew for each test, since gtest makes a fresh fixture object per TEST_F, so no command
    // or frame count carries over from one test to the next.
    NavmeshWalkerTest() {
        Testing::BuildWalkingNpcScene(world);
        walker = Testing::MakeWalkingNpc({0.0f, 0.0f, 0.0f});
        commander = Engine::GameObject::Create("Commander")->AddComponent<Engine::Behaviour>();
    }

    Engine::Transform& Body() const { return walker->ComponentsRoot(); }
    Engine::NavMeshAgent& Agent() const { return *walker->Agent(); }
    // The control is looked up on the body's object, not on the walker's own, and the result is
    // dereferenced, so the scene's NPC must carry one there.
    Player::CharacterControl& Control() const { return *Body().GameObject().GetComponent<Player::CharacterControl>(); }

    // The walker is handed a pointer to this transform, so the marker stays in the scene after its
    // test has moved on.
    Engine::Transform& Marker(const glm::vec3& at) {
        Engine::GameObject* marker = Engine::GameObject::Create("Marker");
        marker->Transform().SetPosition(at);
        return marker->Transform();
    }

    // Steps until the walker stands again, at most the given time.
    void StepUntilStay(float seconds) {
        // Counts 60 frames to the second, so 30 s are at most 1800 steps. Running out of time ends
        // the loop silently, so the caller has to check the state or the distance afterwards.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            Step();
            if (walker->State() == NavmeshWalkerState::Stay) return;
        }
    }

    // Height is left out, so a body and a goal at different heights still count as being at the
    // same place.
    static float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

    NavmeshWalker* walker;
    Engine::Behaviour* commander;
};

TEST_F(NavmeshWalkerTest, FollowWalksAlongTheMeshAtWalkingSpeedAndStopsOnArrival) {
    Engine::Transform& target = Marker({8.0f, 0.0f, 4.0f});
    walker->FollowTransform(commander, &target, NavmeshWalkerSpeed::Walk, 5.0f);
    EXPECT_TRUE(walker->CompareCommand(commander, NavmeshWalkerState::FollowTarget));
    EXPECT_EQ(walker->Mode(), NavmeshWalkerMode::Navmesh);
    // The first update comes on the 30th frame; 31 steps put the walker just past it, with the
    // destination handed to the agent.
    Step(31);
    EXPECT_TRUE(walker->AgentDestinationSolved());
    EXPECT_FLOAT_EQ(Agent().Speed(), 0.5f);
    EXPECT_TRUE(Agent().UpdateRotation()) << "on the mesh the agent turns the body";

    StepUntilStay(30.0f);
    EXPECT_EQ(walker->State(), NavmeshWalkerState::Stay);
    EXPECT_EQ(walker->Commander(), nullptr);
    EXPECT_EQ(walker->Speed(), NavmeshWalkerSpeed::Stand);
    EXPECT_FALSE(walker->CompareCommand(commander, NavmeshWalkerState::FollowTarget)) << "the module sees the end";
    // The target starts about 8.9 m away (the root of 64 + 16), so ending within 1.5 m shows that
    // the walker covered the way and did not just give up.
    EXPECT_LT(FlatDistance(Body().Position(), target.Position()), 1.5f);
}

TEST_F(NavmeshWalkerTest, AFollowedTargetGetsANewDestinationOnlyOnceItMovedMoreThanTwentyCentimetres) {
    // The limit itself does not count as moved: 0.2 m keeps the old destination, 0.21 m brings a
    // new one.
    const struct {
        float move;
        bool retargets;
    } cases[] = {{0.2f, false}, {0.21f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        const glm::vec3 start{10.0f, 0.0f, 0.0f};
        Engine::Transform& target = Marker(start);
        walker->FollowTransform(commander, &target, NavmeshWalkerSpeed::Run, -1.0f);
        Step(31);
        target.SetPosition(start + glm::vec3(0.0f, 0.0f, c.move));
        // One frame is enough here because the long first wait is already over.
        Step();
        // Target() is the position the walker last took over, not the marker's current one, so it
        // equals start exactly until the walker retargets.
        EXPECT_EQ(walker->Target() != start, c.retargets);
        EXPECT_FLOAT_EQ(Agent().Speed(), 0.7692308f);
        // Both cases share one walker, so the command is ended before the next marker is followed.
        walker->Stop();
    }
}

TEST_F(NavmeshWalkerTest, GoRandomHeadsForAMeshPointAroundTheBodyAndEndsThereByItself) {
    walker->GoRandom(commander, NavmeshWalkerSpeed::Walk);
    EXPECT_TRUE(walker->CompareCommand(commander, NavmeshWalkerState::RandomWalk));
    // Kept from before the walk, so that the arrival can be measured against the point chosen at
    // the start.
    const glm::vec3 target = walker->Target();
    // The body stands at the origin, so a target of zero would mean no walk at all.
    EXPECT_NE(target, glm::vec3(0.0f));
    EXPECT_LE(std::abs(target.x), Testing::MeshHalfSize);
    EXPECT_LE(std::abs(target.z), Testing::MeshHalfSize);
    EXPECT_TRUE(walker->AgentDestinationSolved()) << "a body on the mesh gets its destination at once";

    StepUntilStay(90.0f);
    EXPECT_EQ(walker->State(), NavmeshWalkerState::Stay);
    EXPECT_LT(FlatDistance(Body().Position(), target), 1.5f);
}

TEST_F(NavmeshWalkerTest, FleeRunsStraightAwayFromTheChaserAtFullSpeedEvenOnTheMesh) {
    // With the chaser 3 m behind on -Z and the body at the origin, straight away means along +Z
    // with x near zero.
    Engine::Transform& chaser = Marker({0.0f, 0.0f, -3.0f});
    walker->Flee(commander, &chaser, 1.0f);
    EXPECT_TRUE(walker->CompareCommand(commander, NavmeshWalkerState::Flee));
    EXPECT_EQ(walker->Speed(), NavmeshWalkerSpeed::RunFast);
    EXPECT_EQ(walker->ChaserTransform(), &chaser);
    // Three seconds are 180 frames, well past the first update, so the walker had many chances to
    // switch back to the mesh it stands on.
    StepSeconds(3.0f);
    EXPECT_EQ(walker->Mode(), NavmeshWalkerMode::Free) << "flight keeps its mode on the mesh";
    EXPECT_FALSE(Agent().UpdateRotation());
    EXPECT_TRUE(Control().ApplyRotationForAI()) << "the body turns toward its own move";
    EXPECT_GT(Body().Position().z, 2.0f);
    EXPECT_LT(std::abs(Body().Position().x), 1.0f) << "straight away from the chaser";
    EXPECT_TRUE(walker->CompareCommand(commander, NavmeshWalkerState::Flee)) << "a flight never ends by itself";
}

TEST_F(NavmeshWalkerTest, StopEndsACommandOnceAndLeavesAStandingWalkerAlone) {
    Engine::Transform& target = Marker({10.0f, 0.0f, 0.0f});
    walker->FollowTransform(commander, &target, NavmeshWalkerSpeed::Walk, 0.0f);
    Step(35);
    walker->Stop();
    EXPECT_EQ(walker->State(), NavmeshWalkerState::Stay);
    EXPECT_EQ(walker->TargetTransform(), nullptr);
    EXPECT_EQ(walker->Commander(), nullptr);
    EXPECT_FALSE(walker->AgentDestinationSolved());
    EXPECT_TRUE(Agent().IsStopped());

    // Cleared by hand so that a second Stop reaching the agent would show as the flag being set
    // again.
    Agent().SetIsStopped(false);
    walker->Stop();
    EXPECT_FALSE(Agent().IsStopped()) << "a standing walker's Stop touches nothing";
}

// Off the mesh the walker steers straight at its goal and takes the mesh again as soon as it lies within 1 m.
TEST_F(NavmeshWalkerTest, AWalkerOffTheMeshGoesFreeAtItsFirstUpdateAndBackToTheMeshNearIt) {
    // 4 m beyond the edge is more than the 1 m at which the walker takes the mesh again, so it has
    // to go free first.
    walker->ComponentsRoot().SetPosition({Testing::MeshHalfSize + 4.0f, 0.0f, 0.0f});
    Engine::Transform& target = Marker({10.0f, 0.0f, 0.0f});
    walker->FollowTransform(commander, &target, NavmeshWalkerSpeed::Walk, 0.0f);
    Step(29);
    EXPECT_EQ(walker->Mode(), NavmeshWalkerMode::Navmesh) << "no update before the 30th frame";
    Step();
    EXPECT_EQ(walker->Mode(), NavmeshWalkerMode::Free);
    EXPECT_TRUE(Control().ApplyRotationForAI());

    // Ends at the change of mode or after 1200 frames; the check below tells the two apart.
    for (int frame = 0; frame < 60 * 20 && walker->Mode() == NavmeshWalkerMode::Free; ++frame) Step();
    EXPECT_EQ(walker->Mode(), NavmeshWalkerMode::Navmesh);
    // Still being near the edge shows that the mode changed on reaching the mesh and not somewhere
    // further in.
    EXPECT_GT(Body().Position().x, Testing::MeshHalfSize - 1.0f) << "back on the mesh at its edge";
    StepUntilStay(30.0f);
    EXPECT_LT(FlatDistance(Body().Position(), target.Position()), 1.5f);
}

TEST_F(NavmeshWalkerTest, RotationGoesToTheAgentOnTheMeshToTheBodyOffItAndToNeitherWhileBlocked) {
    Engine::Transform& chaser = Marker({0.0f, 0.0f, -3.0f});
    // GoRandom gives the mesh mode and Flee the free mode; each is tried with and without the
    // block. The two turning flags are never expected to be true together, or agent and body would
    // both turn the NPC.
    const struct {
        const char* name;
        bool flee;
        bool block;
        bool agentTurns;
        bool bodyTurns;
    } cases[] = {
        {"navmesh", false, false, true, false},
        {"navmesh blocked", false, true, false, false},
        {"free", true, false, false, true},
        {"free blocked", true, true, false, false},
    };
    // No frame is stepped here, so the command and the block have to settle both flags at once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.flee)
            walker->Flee(commander, &chaser, 0.0f);
        else
            walker->GoRandom(commander, NavmeshWalkerSpeed::Walk);
        // Blocking first makes the unblocked cases prove that lifting a block gives the turning
        // back to the right one.
        walker->BlockRotationUpdate(true);
        walker->BlockRotationUpdate(c.block);
        EXPECT_EQ(Agent().UpdateRotation(), c.agentTurns);
        EXPECT_EQ(Control().ApplyRotationForAI(), c.bodyTurns);
        // The walker is shared by the cases, so a block left on would reach into the next one.
        walker->BlockRotationUpdate(false);
    }
}

TEST_F(NavmeshWalkerTest, ResetStatesMakesAFreshWalkerButKeepsItsFrameCount) {
    Engine::Transform& chaser = Marker({0.0f, 0.0f, -3.0f});
    walker->Flee(commander, &chaser, 0.0f);
    // Set before the reset so that a block surviving it would show in the last check.
    walker->BlockRotationUpdate(true);
    Step(31);
    walker->ResetStates();
    EXPECT_EQ(walker->State(), NavmeshWalkerState::Stay);
    EXPECT_EQ(walker->Speed(), NavmeshWalkerSpeed::Stand);
    EXPECT_EQ(walker->ChaserTransform(), nullptr);
    EXPECT_EQ(walker->Commander(), nullptr);
    EXPECT_EQ(walker->UpdateInterval(), 1) << "a reused NPC does not wait 30 frames again";

    // A mesh command lets the agent turn the body unless a block is still on, which makes the
    // cleared block visible.
    walker->GoRandom(commander, NavmeshWalkerSpeed::Walk);
    EXPECT_TRUE(Agent().UpdateRotation()) << "the rotation block went with the reset";
}

TEST_F(NavmeshWalkerTest, AKinematicBodyFreezesTheWalkersTurningUntilItIsDynamicAgain) {
    walker->GameObject().AddComponent<BlockRotationManager>();
    auto* rigidbodyHelper = Body().GameObject().GetComponent<Player::RigidbodyHelper>();
    ASSERT_NE(rigidbodyHelper, nullptr);
    walker->GoRandom(commander, NavmeshWalkerSpeed::Walk);
    // Raising the event directly checks the walker's reaction without a real change of the body.
    rigidbodyHelper->OnKinematic.Raise(true);
    EXPECT_FALSE(Agent().UpdateRotation());
    EXPECT_FALSE(Control().ApplyRotationForAI());
    rigidbodyHelper->OnKinematic.Raise(false);
    // The body's own flag is not checked again, since on the mesh it stays off with or without the
    // block.
    EXPECT_TRUE(Agent().UpdateRotation());
}

TEST_F(NavmeshWalkerTest, TheRingScanFindsTheNearestValidMeshPointOrNothing) {
    const glm::vec3 offMesh{Testing::MeshHalfSize + 10.0f, 0.0f, 0.0f};
    // The edge is 10 m from the pivot, so of the rings at 2, 5, 8 and 11 m the last is the first
    // to cross it. The maximum is exclusive, which leaves 12 to 12 empty, and a step of 0 has to
    // end the scan instead of looping on one ring.
    const struct {
        const char* name;
        float minDistance;
        float maxDistance;
        float step;
        bool acceptAll;
        bool finds;
    } cases[] = {
        {"rings reach the mesh", 2.0f, 30.0f, 3.0f, true, true},
        {"nothing passes the test", 2.0f, 30.0f, 3.0f, false, false},
        {"min equal to max scans nothing", 12.0f, 12.0f, 3.0f, true, false},
        {"no distance to scan", 0.0f, 0.0f, 3.0f, true, false},
        {"a step that does not advance", 2.0f, 30.0f, 0.0f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshUtils::ScanInput input;
        input.Pivot = offMesh;
        // This runs parallel to the mesh edge, so the scan has to turn round the ring to find the
        // mesh.
        input.StartDirection = {0.0f, 0.0f, 1.0f};
        input.MinScanDistance = c.minDistance;
        input.MaxScanDistance = c.maxDistance;
        input.ScanStep = c.step;
        // Copied to a local so that the lambda can capture the flag by value.
        const bool acceptAll = c.acceptAll;
        input.Validate = [acceptAll](const glm::vec3&) { return acceptAll; };
        const glm::vec3 found = NavMeshUtils::FindValidNavMeshPosition(&input);
        // The zero vector is the scan's answer for nothing found, also when every candidate was
        // rejected.
        EXPECT_EQ(found != glm::vec3(0.0f), c.finds);
        if (c.finds) {
            EXPECT_LE(found.x, Testing::MeshHalfSize + 0.01f) << "on the mesh";
        }
    }
    EXPECT_EQ(NavMeshUtils::FindValidNavMeshPosition(nullptr), glm::vec3(0.0f));
}

}  // namespace
}  // namespace App::AI

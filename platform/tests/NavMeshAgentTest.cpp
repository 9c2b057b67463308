/*
 * Drives navigation agents and carving obstacles through whole simulated walks and checks the
 * routes, the timing and the state they report. Most tests build a mesh from boxes, add agents or
 * obstacles, advance the world with Step and then compare positions and path state. Destinations
 * and carves are only requested by the calls and take effect in a later step, so the number of
 * steps between a request and a check matters. Frame limits count 60 steps to the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Moves its object by the agent's desired velocity and tells the agent where it went, as a body driven by its own
// locomotion does.
class Locomotion : public Behaviour {
public:
    void Update() override {
        // The object moves first and reports afterwards. Without the report the agent's own
        // position would run ahead of the body, as it does when nothing moves the object.
        auto* agent = GetComponent<NavMeshAgent>();
        Transform().SetPosition(Transform().Position() + agent->DesiredVelocity() * Time::DeltaTime());
        agent->SetNextPosition(Transform().Position());
    }
};

// A body whose locomotion runs slower than the agent asks, driven the way the humanoid walker drives it: the agent
// is dragged to the body while it has a path, and the walk ends when the remaining distance is within the stopping
// distance of a path that is not pending.
class SlowWalker : public Behaviour {
public:
    // Fraction of the agent's desired velocity that the body really achieves.
    float pace = 1.0f;
    bool arrived = false;
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        if (arrived) return;
        if (agent->HasPath()) agent->SetNextPosition(Transform().Position());
        Transform().SetPosition(Transform().Position() + agent->DesiredVelocity() * pace * Time::DeltaTime());
        // An agent without a path reports a remaining distance of 0, so leaving out the HasPath
        // test would count as arrival before the walk has begun.
        if (agent->HasPath() && !agent->PathPending() && agent->RemainingDistance() <= agent->StoppingDistance()) {
            arrived = true;
            agent->SetIsStopped(true);
        }
    }
};

class NavAgentTest : public EngineTest {
protected:
    NavigationWorld& Navigation() { return world.Module<NavigationWorld>(); }

    // Floor 40 x 40 with a 4 m pillar at the centre and an unreachable island east of it.
    void BuildWorld(bool pillar = true) {
        NavMeshBuildInput input;
        // Boxes are given by centre and size, so the floor's top lies at y = 0 and spans -20 to
        // 20. The island starts at x = 31, which leaves an 11 m gap no path can cross.
        input.AddBox({0, -0.5f, 0}, {40, 1, 40});
        input.AddBox({35, -0.5f, 0}, {8, 1, 8});
        if (pillar) input.AddBox({0, 2, 0}, {4, 4, 4});
        // A second call replaces the mesh of the same agent type, and paths found on the earlier
        // one stop being accepted.
        Navigation().SetNavMesh(NavMeshBuilder::Build(input, NavMeshBuildSettings::Humanoid()));
    }

    NavMeshAgent* MakeAgent(glm::vec3 at) {
        GameObject* go = GameObject::Create("Walker");
        // The position is set before the agent is added, so that the agent finds its place on the
        // mesh where the object stands and not at the origin.
        go->Transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }

    // Frames until the agent's object is within the distance of the point, or -1 after the limit.
    int FramesUntilNear(NavMeshAgent& agent, glm::vec3 point, float distance, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            glm::vec3 p = agent.Transform().Position();
            // Only the horizontal distance counts, so a small height difference between the mesh
            // and the floor cannot delay the arrival.
            if (glm::length(glm::vec2(p.x - point.x, p.z - point.z)) <= distance) return frame;
        }
        return -1;
    }
};

TEST_F(NavAgentTest, WalksAroundThePillarToItsDestination) {
    BuildWorld();
    NavMeshAgent* agent = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    // SetDestination only queues the search. Until the next step has run it the agent is pending
    // and has no path to follow.
    EXPECT_TRUE(agent->PathPending());
    EXPECT_FALSE(agent->HasPath());
    Step();
    EXPECT_FALSE(agent->PathPending());
    ASSERT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Complete);
    // The straight line is 20 m, so anything above it shows that the route bends around the
    // pillar.
    EXPECT_GT(agent->RemainingDistance(), 20.0f);

    bool enteredPillar = false;
    int frames = 0;
    // The limit of 20 simulated seconds ends the loop if the agent gets stuck; the frame count is
    // then judged against the tighter bound below.
    for (; frames < 60 * 20 && agent->RemainingDistance() > 0.01f; ++frames) {
        Step();
        glm::vec3 p = agent->Transform().Position();
        if (std::abs(p.x) < 2.0f && std::abs(p.z) < 2.0f) enteredPillar = true;
        EXPECT_LE(glm::length(agent->Velocity()), agent->Speed() + 1e-3f);
    }
    // At full speed 21 m take 6 s, so 9 s leave three for speeding up, braking and turning the
    // corners.
    EXPECT_FALSE(enteredPillar);
    // 21 m or so at 3.5 m/s with time to speed up and brake.
    EXPECT_LT(frames, 60 * 9);
    EXPECT_NEAR(glm::distance(agent->Transform().Position(), glm::vec3(10, 0, 0)), 0.0f, 0.3f);
    Step(30);
    EXPECT_LT(glm::length(agent->Velocity()), 0.05f);
    EXPECT_TRUE(agent->HasPath()) << "arrival keeps the path, with nothing left of it";
    EXPECT_LT(agent->RemainingDistance(), 0.05f);
}

TEST_F(NavAgentTest, StopsAtItsStoppingDistance) {
    BuildWorld(false);
    NavMeshAgent* agent = MakeAgent({-10, 0, 5});
    agent->SetStoppingDistance(3.0f);
    agent->SetDestination({10, 0, 5});
    Step(60 * 10);
    // The walk ends 3 m short of x = 10, hence 7.
    EXPECT_NEAR(agent->Transform().Position().x, 7.0f, 0.3f);
    EXPECT_NEAR(agent->RemainingDistance(), 3.0f, 0.3f);
}

TEST_F(NavAgentTest, PositionUpdateOffLeavesTheBodyToItsLocomotion) {
    BuildWorld();
    NavMeshAgent* agent = MakeAgent({-10, 0, 0});
    agent->SetUpdatePosition(false);
    agent->SetDestination({10, 0, 0});
    Step(30);
    // Nothing moves the object: the agent's own position runs ahead alone.
    EXPECT_EQ(agent->Transform().Position(), glm::vec3(-10, 0, 0));
    EXPECT_GT(glm::distance(agent->NextPosition(), glm::vec3(-10, 0, 0)), 0.5f);

    // The agent is brought back to the body before the locomotion takes over. Warping drops the
    // path, so the destination has to be given again.
    agent->Warp({-10, 0, 0});
    agent->GameObject().AddComponent<Locomotion>();
    agent->SetDestination({10, 0, 0});
    int frames = FramesUntilNear(*agent, {10, 0, 0}, 0.3f, 60 * 12);
    EXPECT_GT(frames, 0) << "the body never arrived";
    EXPECT_LT(frames, 60 * 10);
    glm::vec3 p = agent->Transform().Position();
    EXPECT_LT(glm::distance(agent->NextPosition(), p), 0.3f) << "the agent follows the body";

    // A body that jumps where no walk along the surface leads (around the pillar) takes the agent with it.
    agent->Transform().SetPosition({-15, 0, -15});
    agent->SetNextPosition({-15, 0, -15});
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_LT(glm::length(glm::vec2(agent->NextPosition().x + 15, agent->NextPosition().z + 15)), 0.1f);
}

TEST_F(NavAgentTest, SlowerBodyStillArrivesWhereTheAgentSaysItHas) {
    BuildWorld();
    // The agent is held to the body while it walks, so a slow body must still see the remaining
    // distance shrink to the stopping distance.
    for (float pace : {1.0f, 0.8f, 0.5f}) {
        NavMeshAgent* agent = MakeAgent({-10, 0, 0});
        agent->SetUpdatePosition(false);
        agent->SetStoppingDistance(0.5f);
        auto* body = agent->GameObject().AddComponent<SlowWalker>();
        body->pace = pace;
        agent->SetDestination({10, 0, 0});
        int frames = 0;
        while (!body->arrived && frames < 60 * 30) {
            Step();
            ++frames;
        }
        ASSERT_TRUE(body->arrived) << "pace " << pace;
        // The time allowed grows as the pace falls: 480 frames at full pace, 600 at 0.8 and 960 at
        // 0.5.
        EXPECT_LT(frames, static_cast<int>(60 * 8 / pace)) << "pace " << pace;
        glm::vec3 p = agent->Transform().Position();
        EXPECT_LT(glm::length(glm::vec2(p.x - 10, p.z)), 0.5f + 0.15f) << "pace " << pace;
        // Removed before the next pace, so that each case runs with one walker.
        Destroy(&agent->GameObject());
        Step();
    }
}

TEST_F(NavAgentTest, WarpPlacesTheAgentAndDropsItsPath) {
    BuildWorld();
    NavMeshAgent* agent = MakeAgent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    Step();
    // The target floats 0.3 m above the island; the agent is set down on the surface, which the
    // height check below confirms.
    ASSERT_TRUE(agent->Warp({35, 0.3f, 0}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_NEAR(agent->Transform().Position().x, 35.0f, 0.01f);
    EXPECT_NEAR(agent->Transform().Position().y, 0.0f, 0.25f);
    // From the island the mainland is out of reach.
    agent->SetDestination({-10, 0, 0});
    Step();
    // An unreachable destination still gives a path, one that ends as near as the mesh allows. The
    // agent therefore stays on the island, which spans x from 31 to 39.
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Partial);
    Step(60 * 5);
    EXPECT_GT(agent->Transform().Position().x, 30.0f);

    // A warp to a point far from the mesh fails and also takes the agent off it, so the
    // SetDestination after it is refused until another warp succeeds.
    EXPECT_FALSE(agent->Warp({0, 0, 100}));
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 10}));
    EXPECT_TRUE(logs.Contains(LogLevel::Error,
                              "NavMeshAgent Walker (NavMeshAgent): SetDestination needs an enabled agent placed on "
                              "the navigation mesh"));
    EXPECT_TRUE(agent->Warp({5, 0, 5}));
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavAgentTest, AreaMaskAndOwnCostsChangeTheRoute) {
    NavMeshBuildInput input;
    input.AddBox({0, -0.5f, 0}, {40, 1, 40});
    // The volume covers x from -3 to 3 and z from -20 to 10. It lies across the straight route at
    // z = 0 and leaves a free strip only beyond z = 10.
    input.volumes.push_back({{0, 0, -5}, {6, 2, 30}, {1, 0, 0, 0}, NavMeshAreas::Avoided});
    Navigation().SetNavMesh(NavMeshBuilder::Build(input, NavMeshBuildSettings::Humanoid()));

    struct Case {
        const char* name;
        int mask;
        float avoidedCost;
        bool detours;
    };
    // Straight on, 14 m are plain and 6 m avoided: at cost 5 that makes 14 + 30 = 44, against
    // about 30 for the way around past z = 10. At cost 0 the straight way is only 14, so the agent
    // goes through.
    const Case cases[] = {{"default", NavMeshAreas::AllAreas, 5.0f, true},
                          {"made free, as a fleeing human does", NavMeshAreas::AllAreas, 0.0f, false},
                          {"masked out", ~(1 << NavMeshAreas::Avoided), 0.0f, true}};
    for (const Case& c : cases) {
        NavMeshAgent* agent = MakeAgent({-10, 0, 0});
        agent->SetAreaMask(c.mask);
        agent->SetAreaCost(NavMeshAreas::Avoided, c.avoidedCost);
        ASSERT_TRUE(agent->SetDestination({10, 0, 0})) << c.name;
        float maxZ = 0.0f;
        for (int i = 0; i < 60 * 15; ++i) {
            Step();
            maxZ = std::max(maxZ, agent->Transform().Position().z);
        }
        EXPECT_EQ(maxZ > 9.0f, c.detours) << c.name << ": max z " << maxZ;
        EXPECT_NEAR(agent->Transform().Position().x, 10.0f, 0.3f) << c.name;
        Destroy(&agent->GameObject());
        Step();
    }
    // Masking the area out while walking toward it plans the way again, around it.
    NavMeshAgent* agent = MakeAgent({-10, 0, 0});
    // At cost 1 the straight way costs 20 and wins, so the agent sets off toward the area.
    agent->SetAreaCost(NavMeshAreas::Avoided, 1.0f);
    agent->SetDestination({10, 0, 0});
    Step(30);
    // The area begins at x = -3. The agent must still be outside it when the mask changes, or the
    // new plan would start from excluded ground.
    ASSERT_LT(agent->Transform().Position().x, -4.0f);
    ASSERT_LT(agent->Transform().Position().z, 1.0f);
    agent->SetAreaMask(~(1 << NavMeshAreas::Avoided));
    EXPECT_TRUE(agent->PathPending());
    float maxZ = 0.0f;
    for (int i = 0; i < 60 * 15; ++i) {
        Step();
        maxZ = std::max(maxZ, agent->Transform().Position().z);
    }
    EXPECT_GT(maxZ, 9.0f);
    EXPECT_NEAR(agent->Transform().Position().x, 10.0f, 0.3f);
    Destroy(&agent->GameObject());
    Step();

    agent = MakeAgent({-10, 0, 0});
    // The earlier agents changed their own cost for this area; a fresh agent still reads the
    // default.
    EXPECT_EQ(agent->GetAreaCost(NavMeshAreas::Avoided), 5.0f) << "costs belong to each agent";
    EXPECT_THROW(agent->SetAreaCost(NavMeshAreas::Avoided, -1.0f), std::invalid_argument);
    EXPECT_THROW(agent->SetAreaCost(NavMeshAreas::Count, 1.0f), std::out_of_range);
}

TEST_F(NavAgentTest, SetPathTakesOnlyPathsThroughTheAgent) {
    BuildWorld();
    NavMeshAgent* agent = MakeAgent({-10, 0, 0});
    NavMeshPath own;
    ASSERT_TRUE(agent->CalculatePath({10, 0, 0}, own));
    EXPECT_FALSE(agent->HasPath()) << "calculating does not follow";

    NavMeshPath elsewhere;
    // A valid path, but it starts 20 m or more from the agent, so it is refused just like the
    // empty one, and neither leaves the agent with a path.
    ASSERT_TRUE(Navigation().CalculatePath({10, 0, 10}, {10, 0, -10}, NavMeshAreas::AllAreas, elsewhere));
    EXPECT_FALSE(agent->SetPath(elsewhere));
    EXPECT_FALSE(agent->SetPath(NavMeshPath{}));
    EXPECT_FALSE(agent->HasPath());

    ASSERT_TRUE(agent->SetPath(own));
    EXPECT_TRUE(agent->HasPath());
    // A path that is handed over is followed at once, without the queue that SetDestination goes
    // through.
    EXPECT_FALSE(agent->PathPending());
    EXPECT_EQ(agent->Path().Corners().size(), own.Corners().size());
    EXPECT_GT(FramesUntilNear(*agent, {10, 0, 0}, 0.3f, 60 * 10), 0);

    // A path from a mesh that has since been replaced is refused.
    BuildWorld();
    Step();
    EXPECT_FALSE(agent->SetPath(own));
}

TEST_F(NavAgentTest, StoppedAgentBrakesAndResumes) {
    BuildWorld(false);
    NavMeshAgent* agent = MakeAgent({-10, 0, 5});
    agent->SetDestination({10, 0, 5});
    Step(60);
    // One second is enough to come near the full speed of 3.5 m/s, so the braking below starts
    // from a real walk.
    ASSERT_GT(glm::length(agent->Velocity()), 3.0f);
    agent->SetIsStopped(true);
    Step();
    // The desired velocity drops to zero in the first step after stopping, while the actual
    // velocity may take longer to run down.
    EXPECT_EQ(agent->DesiredVelocity(), glm::vec3(0.0f));
    Step(60);
    EXPECT_LT(glm::length(agent->Velocity()), 0.01f);
    float x = agent->Transform().Position().x;
    Step(30);
    EXPECT_FLOAT_EQ(agent->Transform().Position().x, x);
    // Stopping keeps the path, so the walk goes on without a new destination.
    agent->SetIsStopped(false);
    EXPECT_GT(FramesUntilNear(*agent, {10, 0, 5}, 0.3f, 60 * 10), 0);
}

TEST_F(NavAgentTest, ResetPathEndsTheWalk) {
    BuildWorld(false);
    NavMeshAgent* agent = MakeAgent({-10, 0, 5});
    agent->SetDestination({10, 0, 5});
    Step(60);
    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
    // Without a path the distance left reads 0, the same as on arrival, so callers have to ask
    // HasPath to tell the two apart.
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    EXPECT_TRUE(agent->Path().Corners().empty());
    Step();
    EXPECT_EQ(agent->DesiredVelocity(), glm::vec3(0.0f));
    Step(60);
    float x = agent->Transform().Position().x;
    // At 3.5 m/s one second of walking and the braking cover only a few metres from x = -10, so
    // reaching 5 would mean that the walk went on.
    EXPECT_LT(x, 5.0f) << "it stopped well before the old destination";
    Step(60);
    EXPECT_FLOAT_EQ(agent->Transform().Position().x, x);
    EXPECT_FALSE(agent->HasPath()) << "nothing plans it again";
}

TEST_F(NavAgentTest, TurnsTowardItsMotionAtItsAngularSpeed) {
    BuildWorld(false);
    struct Case {
        const char* name;
        bool updateRotation;
        float maxYawAfterQuarterSecond;
    };
    // At 120 degrees a second a quarter second allows 30 degrees; the extra half degree is
    // tolerance. With rotation updates off the yaw has to stay at 0.
    for (Case c : {Case{"turning", true, 30.5f}, Case{"rotation update off", false, 0.0f}}) {
        NavMeshAgent* agent = MakeAgent({-10, 0, 5});
        agent->SetUpdateRotation(c.updateRotation);
        agent->SetAngularSpeed(120.0f);
        agent->SetDestination({10, 0, 5});  // due +X, a quarter turn from the start heading +Z
        Step(15);
        glm::vec3 f = agent->Transform().Forward();
        // With x as the first argument the angle is measured from +Z toward +X, so the start
        // heading reads 0 and the direction of travel 90.
        float yaw = glm::degrees(std::atan2(f.x, f.z));
        EXPECT_LE(yaw, c.maxYawAfterQuarterSecond) << c.name;
        if (c.updateRotation) {
            EXPECT_GT(yaw, 20.0f) << c.name;
        }
        // The 75 steps so far would allow 150 degrees, so the quarter turn is finished and the
        // check shows that it does not overshoot.
        Step(60);
        f = agent->Transform().Forward();
        yaw = glm::degrees(std::atan2(f.x, f.z));
        EXPECT_NEAR(yaw, c.updateRotation ? 90.0f : 0.0f, 1.0f) << c.name;
        Destroy(&agent->GameObject());
        Step();
    }
}

TEST_F(NavAgentTest, DisablingDropsThePathAndEnablingPlacesAgain) {
    BuildWorld();
    NavMeshAgent* agent = MakeAgent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    Step(10);
    // Disabling takes the agent off the mesh and forgets the path. Enabling finds a place again,
    // but the destination has to be set anew.
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->IsOnNavMesh());
    glm::vec3 p = agent->Transform().Position();
    Step(10);
    EXPECT_EQ(agent->Transform().Position(), p);
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavAgentTest, PathSearchesAreSpreadOverFrames) {
    BuildWorld();
    std::vector<NavMeshAgent*> crowd;
    for (int i = 0; i < 40; ++i) {
        // The starts run from x = -15 to 12.3 and each agent walks straight along z, so the 40
        // searches are separate requests made in the same frame.
        crowd.push_back(MakeAgent({-15.0f + 0.7f * i, 0, -15}));
        crowd.back()->SetDestination({-15.0f + 0.7f * i, 0, 15});
    }
    auto pending = [&] { return std::count_if(crowd.begin(), crowd.end(), [](auto* a) { return a->PathPending(); }); };
    Step();
    // Of the 40 requests 32 are served in the first step, and the remaining 8 wait for the second.
    EXPECT_EQ(pending(), 8);
    Step();
    EXPECT_EQ(pending(), 0);
    for (auto* a : crowd) EXPECT_EQ(a->PathStatus(), NavMeshPathStatus::Complete);
}

TEST_F(NavAgentTest, CopiesTakeTheSettingsButNotThePath) {
    BuildWorld();
    NavMeshAgent* original = MakeAgent({-10, 0, 0});
    original->SetSpeed(2.0f);
    original->SetAcceleration(3.0f);
    original->SetAngularSpeed(45.0f);
    original->SetStoppingDistance(1.5f);
    original->SetAutoRepath(false);
    original->SetUpdatePosition(false);
    original->SetUpdateRotation(false);
    original->SetAreaMask(0b1011);
    original->SetAreaCost(NavMeshAreas::Avoided, 0.0f);
    original->SetDestination({10, 0, 0});
    // The original needs a real path at this point, otherwise finding none on the copy would prove
    // nothing.
    Step();
    ASSERT_TRUE(original->HasPath());

    // The copy is put at z = 5, away from the original at z = 0, so its NextPosition shows that it
    // was placed by its own position.
    GameObject* copyObject = Instantiate(original->GameObject(), glm::vec3(-10, 0, 5), glm::quat(1, 0, 0, 0));
    auto* copy = copyObject->GetComponent<NavMeshAgent>();
    EXPECT_EQ(copy->Speed(), 2.0f);
    EXPECT_EQ(copy->Acceleration(), 3.0f);
    EXPECT_EQ(copy->AngularSpeed(), 45.0f);
    EXPECT_EQ(copy->StoppingDistance(), 1.5f);
    EXPECT_FALSE(copy->AutoRepath());
    EXPECT_FALSE(copy->UpdatePosition());
    EXPECT_FALSE(copy->UpdateRotation());
    EXPECT_EQ(copy->AreaMask(), 0b1011);
    EXPECT_EQ(copy->GetAreaCost(NavMeshAreas::Avoided), 0.0f);
    EXPECT_FALSE(copy->HasPath());
    EXPECT_FALSE(copy->PathPending());
    EXPECT_TRUE(copy->IsOnNavMesh());
    EXPECT_NEAR(copy->NextPosition().z, 5.0f, 0.01f);
}

TEST_F(NavAgentTest, AgentCreatedBeforeTheMeshIsPlacedOnceItExists) {
    NavMeshAgent* agent = MakeAgent({-10, 0, 0});
    Step();
    EXPECT_FALSE(agent->IsOnNavMesh());
    BuildWorld();
    // The agent is placed during the step after the mesh appears; nobody has to warp or enable it
    // again.
    Step();
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({10, 0, 0}));
}

TEST_F(NavAgentTest, VehiclesUseTheMeshOfTheirSize) {
    // Two walls leave a 2 m gap at z = 0: wide enough for a person, too narrow for a vehicle.
    NavMeshBuildInput input;
    input.AddBox({0, -0.5f, 0}, {40, 1, 40});
    // The walls cover z from -20 to -1 and from 1 to 20, the full depth of the floor, so the gap
    // is the only way across.
    input.AddBox({0, 1.5f, -10.5f}, {1, 3, 19});
    input.AddBox({0, 1.5f, 10.5f}, {1, 3, 19});
    Navigation().SetNavMesh(NavMeshBuilder::Build(input, NavMeshBuildSettings::Humanoid()));
    // Meshes are kept per agent type, so this one is added beside the humanoid mesh and does not
    // replace it.
    Navigation().SetNavMesh(NavMeshBuilder::Build(input, NavMeshBuildSettings::Vehicle()));
    ASSERT_NE(Navigation().Mesh(NavMeshBuildSettings::Vehicle().agentTypeId), nullptr);

    struct Case {
        const char* name;
        int agentTypeId;
        NavMeshPathStatus status;
    };
    const Case cases[] = {{"humanoid", NavMeshBuildSettings::Humanoid().agentTypeId, NavMeshPathStatus::Complete},
                          {"vehicle", NavMeshBuildSettings::Vehicle().agentTypeId, NavMeshPathStatus::Partial}};
    for (const Case& c : cases) {
        NavMeshAgent* agent = MakeAgent({-10, 0, 0});
        agent->SetAgentTypeId(c.agentTypeId);
        // After a change of type the agent needs a step to find its place on the other mesh before
        // a destination is set.
        Step();
        ASSERT_TRUE(agent->IsOnNavMesh()) << c.name;
        agent->SetDestination({10, 0, 0});
        Step();
        EXPECT_EQ(agent->PathStatus(), c.status) << c.name;
        Destroy(&agent->GameObject());
        Step();
    }
}

class NavObstacleTest : public NavAgentTest {
protected:
    // The position is the centre of the obstacle, and a box is carved unless the shape is changed.
    // The hole appears only in a later step, so callers step before they sample the mesh.
    NavMeshObstacle* MakeObstacle(glm::vec3 at, glm::vec3 size, bool carving = true) {
        GameObject* go = GameObject::Create("Crate");
        go->Transform().SetPosition(at);
        auto* obstacle = go->AddComponent<NavMeshObstacle>();
        obstacle->SetSize(size);
        obstacle->SetCarving(carving);
        return obstacle;
    }
    float PathLength(glm::vec3 from, glm::vec3 to) {
        NavMeshPath path;
        // EXPECT is used because the function returns a value, which ASSERT does not allow. After
        // a failure it still returns the length of whatever the path holds.
        EXPECT_TRUE(Navigation().CalculatePath(from, to, NavMeshAreas::AllAreas, path));
        return path.Length();
    }
};

TEST_F(NavObstacleTest, CarvingChangesThePathAndRemovingRestoresIt) {
    BuildWorld(false);
    const glm::vec3 from(-10, 0, 5), to(10, 0, 5);
    float straight = PathLength(from, to);
    EXPECT_NEAR(straight, 20.0f, 0.1f);

    struct Case {
        const char* name;
        NavMeshObstacleShape shape;
    };
    for (Case c : {Case{"box", NavMeshObstacleShape::Box}, Case{"cylinder", NavMeshObstacleShape::Cylinder}}) {
        NavMeshObstacle* obstacle = MakeObstacle({0, 1, 5}, {3, 2, 3});
        obstacle->SetShape(c.shape);
        // Gives the cylinder the same 3 m width as the box, so both shapes can share the limits
        // below.
        obstacle->SetRadius(1.5f);
        Step();
        EXPECT_EQ(Navigation().ActiveCarveCount(), 1) << c.name;
        // Passing the bare corners of the box, 1.5 m to the side, already takes 2 * sqrt(8.5 * 8.5
        // + 1.5 * 1.5) + 3, about 20.26 m, against 20 m straight.
        EXPECT_GT(PathLength(from, to), straight + 0.25f) << c.name;
        NavMeshHit hit;
        // The 0.5 m search is much smaller than the hole, so finding nothing means that the mesh
        // at the centre is gone.
        EXPECT_FALSE(Navigation().SamplePosition({0, 0, 5}, hit, 0.5f)) << c.name << ": the hole is carved";

        obstacle->SetEnabled(false);
        Step();
        EXPECT_NEAR(PathLength(from, to), straight, 0.1f) << c.name;
        EXPECT_EQ(Navigation().ActiveCarveCount(), 0) << c.name;
        Destroy(&obstacle->GameObject());
        Step();
    }
    // Without carving an obstacle leaves the mesh alone.
    MakeObstacle({0, 1, 5}, {3, 2, 3}, false);
    Step();
    EXPECT_NEAR(PathLength(from, to), straight, 0.1f);
}

TEST_F(NavObstacleTest, TurnedBoxCarvesItsOwnFootprint) {
    BuildWorld(false);
    // An 8 x 1 m plank turned by the yaw; a positive yaw turns +Z toward +X, so its local +X end goes toward -Z.
    struct Case {
        const char* name;
        float yawDegrees;
    };
    for (Case c : {Case{"quarter turn", 90.0f}, Case{"thirty degrees", 30.0f}, Case{"minus sixty", -60.0f}}) {
        const glm::vec3 center(5, 1, 5);
        NavMeshObstacle* obstacle = MakeObstacle(center, {8, 2, 1});
        obstacle->Transform().SetEulerAngles({0, c.yawDegrees, 0});
        Step();
        float yaw = glm::radians(c.yawDegrees);
        // Direction of the plank's local +X end: a yaw of 30 gives about (0.87, 0, -0.5). The
        // mirrored vector is where that end would lie if the yaw were applied with the wrong sign.
        glm::vec3 along(std::cos(yaw), 0, -std::sin(yaw));
        glm::vec3 mirrored(std::cos(yaw), 0, std::sin(yaw));
        NavMeshHit hit;
        // The plank reaches 4 m to each side of its centre, so points 3 m out are well inside it.
        for (float d : {-3.0f, 3.0f}) {
            glm::vec3 onPlank = center + along * d;
            EXPECT_FALSE(Navigation().SamplePosition({onPlank.x, 0, onPlank.z}, hit, 0.3f)) << c.name << " at " << d;
            glm::vec3 beside = center + mirrored * d;
            // At a quarter turn both directions lie along z, so the mirrored point is on the plank
            // too. In the other two cases it is about 2.6 m off the plank's axis and must be free.
            if (c.yawDegrees != 90.0f) {
                EXPECT_TRUE(Navigation().SamplePosition({beside.x, 0, beside.z}, hit, 0.3f)) << c.name << " at " << d;
            }
        }
        Destroy(&obstacle->GameObject());
        Step();
    }
}

TEST_F(NavObstacleTest, MovingObstacleCarvesWhereItIs) {
    BuildWorld(false);
    NavMeshObstacle* obstacle = MakeObstacle({5, 1, 5}, {2, 2, 2});
    Step();
    NavMeshHit hit;
    EXPECT_FALSE(Navigation().SamplePosition({5, 0, 5}, hit, 0.3f));
    // A single step has to close the old hole and carve the new one.
    obstacle->Transform().SetPosition({-5, 1, -5});
    Step();
    EXPECT_TRUE(Navigation().SamplePosition({5, 0, 5}, hit, 0.3f));
    EXPECT_FALSE(Navigation().SamplePosition({-5, 0, -5}, hit, 0.3f));

    // A new shape is carved in place of the old: a thin cylinder leaves the box's corners free.
    const glm::vec3 corner(-5 + 1.2f, 0, -5 + 1.2f);
    EXPECT_FALSE(Navigation().SamplePosition(corner, hit, 0.2f));
    obstacle->SetShape(NavMeshObstacleShape::Cylinder);
    obstacle->SetRadius(0.3f);
    Step();
    EXPECT_TRUE(Navigation().SamplePosition(corner, hit, 0.2f));
    EXPECT_FALSE(Navigation().SamplePosition({-5, 0, -5}, hit, 0.3f));
    // The changed shape takes over the carve of the old one and does not add a second.
    EXPECT_EQ(Navigation().ActiveCarveCount(), 1);
}

TEST_F(NavObstacleTest, FullQueuesAreRetriedUntilEveryObstacleCarves) {
    BuildWorld(false);
    std::vector<glm::vec3> spots;
    // The grid runs from -16 to 15.5, so each of the 100 crates stands on the floor, 3.5 m from
    // its neighbours.
    for (int i = 0; i < 10; ++i)
        for (int k = 0; k < 10; ++k) spots.emplace_back(-16.0f + 3.5f * i, 1.0f, -16.0f + 3.5f * k);
    for (glm::vec3 s : spots) MakeObstacle(s, {0.6f, 2, 0.6f});
    Step();
    // More carves are asked for than one step takes in, so some must still be waiting here;
    // without that the retry would not be tested.
    EXPECT_GT(Navigation().PendingCarveCount(), 0);
    for (int i = 0; i < 30 && Navigation().PendingCarveCount() > 0; ++i) Step();
    EXPECT_EQ(Navigation().PendingCarveCount(), 0);
    EXPECT_EQ(Navigation().ActiveCarveCount(), 100);
    NavMeshHit hit;
    int carved = 0;
    // Adds one for each spot where the mesh has no surface left, so the total also shows that the
    // holes really exist, beyond what the counters claim.
    for (glm::vec3 s : spots) carved += !Navigation().SamplePosition({s.x, 0, s.z}, hit, 0.3f);
    EXPECT_EQ(carved, 100);
}

TEST_F(NavObstacleTest, ObstacleTouchingNoTileIsDroppedUntilItComesOver) {
    BuildWorld(false);
    NavMeshObstacle* obstacle = MakeObstacle({300, 1, 300}, {2, 2, 2});
    Step();
    EXPECT_EQ(Navigation().ActiveCarveCount(), 0);
    // Nothing stays in the queue for an obstacle far off the mesh, so it is not retried until it
    // moves.
    EXPECT_EQ(Navigation().PendingCarveCount(), 0);
    obstacle->Transform().SetPosition({5, 1, 5});
    Step();
    EXPECT_EQ(Navigation().ActiveCarveCount(), 1);
}

TEST_F(NavObstacleTest, AgentsWhosePathIsCutPlanAgain) {
    BuildWorld(false);
    struct Case {
        const char* name;
        bool autoRepath;
    };
    for (Case c : {Case{"auto repath", true}, Case{"no auto repath", false}}) {
        NavMeshAgent* agent = MakeAgent({-10, 0, 5});
        agent->SetAutoRepath(c.autoRepath);
        agent->SetDestination({10, 0, 5});
        Step();
        // The wall covers z from -5 to 15 on a floor that reaches from -20 to 20, so it cuts the
        // straight path but leaves a way around at both ends.
        NavMeshObstacle* wall = MakeObstacle({0, 1, 5}, {1, 2, 20});
        Step();
        if (!c.autoRepath) {
            // Without auto repath the cut path is dropped, and no new search is started for it.
            EXPECT_FALSE(agent->HasPath()) << c.name;
        } else {
            // Both states are accepted, since the new search may or may not have run in the step
            // that carved the wall.
            EXPECT_TRUE(agent->HasPath() || agent->PathPending()) << c.name;
            bool crossed = false;
            for (int i = 0; i < 60 * 15; ++i) {
                Step();
                glm::vec3 p = agent->Transform().Position();
                if (std::abs(p.x) < 0.5f && std::abs(p.z - 5) < 10) crossed = true;
            }
            EXPECT_FALSE(crossed) << c.name << ": walked through the wall";
            EXPECT_NEAR(agent->Transform().Position().x, 10.0f, 0.3f) << c.name;
        }
        Destroy(&agent->GameObject());
        Destroy(&wall->GameObject());
        Step();
    }
}

// The distance left is measured when first read, on the corridor as the last navigation update left it: whatever
// happens before the read (the body drags the corridor on, a carve takes the tiles under it away, the mesh goes),
// it reads as an agent read straight after that update.
TEST_F(NavObstacleTest, TheDistanceLeftIsTheOneOfTheLastUpdateWheneverItIsRead) {
    struct Case {
        const char* name;
        std::function<void(NavMeshAgent&)> beforeTheRead;
    };
    const Case cases[] = {
        {"corridor moved on", [](NavMeshAgent& a) { a.SetNextPosition(a.NextPosition() + glm::vec3(0.5f, 0, 0)); }},
        {"tiles carved away",
         [&](NavMeshAgent& a) {
             // Wider than the search for a new place, so the agent is left off the mesh and is not steered again.
             MakeObstacle(a.NextPosition() + glm::vec3(0, 1, 0), {8, 2, 8});
             Step();
         }},
        {"mesh gone",
         [&](NavMeshAgent&) {
             Navigation().RemoveNavMesh(NavMeshBuildSettings::Humanoid().agentTypeId);
             Step();
         }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, because the cases carve the mesh or remove it.
        BuildWorld(false);
        auto walker = [&] {
            NavMeshAgent* agent = MakeAgent({-10, 0, 5});
            agent->SetUpdatePosition(false);
            agent->SetDestination({10, 0, 5});
            return agent;
        };
        // Two agents with the same start and goal walk alike. One is read in each frame and gives
        // the reference, the other is read only after the disturbance.
        NavMeshAgent* readEachFrame = walker();
        NavMeshAgent* readLate = walker();
        float lastRead = 0.0f;
        for (int i = 0; i < 60; ++i) {
            Step();
            lastRead = readEachFrame->RemainingDistance();
        }
        // The bounds make sure that the walk is under way but not over, since a distance at either
        // end could match by chance.
        ASSERT_GT(lastRead, 5.0f) << c.name;
        ASSERT_LT(lastRead, 19.0f) << c.name;
        c.beforeTheRead(*readLate);
        // Compared exactly, as both agents should measure the same corridor from the same
        // position.
        EXPECT_EQ(readLate->RemainingDistance(), lastRead) << c.name;
        Destroy(&readEachFrame->GameObject());
        Destroy(&readLate->GameObject());
        // Crates left by the carving case would otherwise cut the mesh of the next one.
        for (NavMeshObstacle* obstacle : FindObjectsOfType<NavMeshObstacle>()) Destroy(&obstacle->GameObject());
        Step();
    }
}

TEST_F(NavObstacleTest, BridgeAndTheRoadBelowAreSeparateLevels) {
    NavMeshBuildInput input;
    input.AddBox({0, -0.5f, 0}, {60, 1, 60});
    // A deck 3.3 m up along x from -15 to 15, with ramps down to the floor at both ends.
    input.AddBox({0, 3.15f, 0}, {30, 0.3f, 4});
    for (float side : {-1.0f, 1.0f}) {
        // Each ramp falls 3.3 m over 12 m, a slope of about 15 degrees.
        glm::vec3 top0{15 * side, 3.3f, -2}, top1{15 * side, 3.3f, 2}, foot0{27 * side, 0, -2}, foot1{27 * side, 0, 2};
        input.AddTriangle(top0, top1, foot1);
        input.AddTriangle(top0, foot1, foot0);
    }
    Navigation().SetNavMesh(NavMeshBuilder::Build(input, NavMeshBuildSettings::Humanoid()));
    const glm::vec3 road(0, 0.2f, 0), deck(0, 3.5f, 0);
    NavMeshHit hit;
    ASSERT_TRUE(Navigation().SamplePosition(road, hit, 0.5f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
    ASSERT_TRUE(Navigation().SamplePosition(deck, hit, 0.5f));
    EXPECT_NEAR(hit.position.y, 3.3f, 0.15f);

    EXPECT_NEAR(PathLength({0, 0, -10}, {0, 0, 10}), 20.0f, 0.3f) << "straight under the deck";
    // From the middle of the deck it is 15 m to either ramp and at least 15 m back below, so a
    // shorter path would have dropped through the deck.
    EXPECT_GT(PathLength({0, 3.3f, 0}, {0, 0, 10}), 2 * 15.0f) << "down one of the ramps";

    // A crate on the deck carves the deck only.
    MakeObstacle({0, 4.3f, 0}, {2, 2, 2});
    Step();
    EXPECT_FALSE(Navigation().SamplePosition(deck, hit, 0.5f));
    EXPECT_TRUE(Navigation().SamplePosition(road, hit, 0.5f));
    EXPECT_NEAR(PathLength({0, 0, -10}, {0, 0, 10}), 20.0f, 0.3f);
}

TEST_F(NavObstacleTest, RemovingAnObstacleStraightensThePathsAroundIt) {
    BuildWorld(false);
    NavMeshObstacle* wall = MakeObstacle({0, 1, 5}, {1, 2, 20});
    Step();
    NavMeshAgent* agent = MakeAgent({-10, 0, 5});
    agent->SetDestination({10, 0, 5});
    Step();
    // A straight path has two corners, its start and its end; more mean that it bends around the
    // wall.
    ASSERT_GT(agent->Path().Corners().size(), 2u);
    Destroy(&wall->GameObject());
    // The destination is not set again: the agent has to replan by itself once the hole is closed,
    // though its old path would still have been walkable.
    Step(2);
    EXPECT_EQ(agent->Path().Corners().size(), 2u);
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Complete);
}

}  // namespace
}  // namespace Engine

/*
 * Checks the search for a spot where a traffic car may appear. The manager chooses a stretch of
 * lane within the spawn circle, and its tester lays a row of boxes along it, looks for obstacles
 * and reports a pose or a failure. Some tests go through FindSpawnPosition, others hand the tester
 * a stretch of their own with Prepare. Either way the answer arrives by event some steps later, so
 * a test has to step the world before it reads the found pose.
 */
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/quality/QualitySchemeManager.h"
#include "foundation/quality/QualitySchemes.h"
#include "foundation/save/SaveEntities.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/tests/fixtures/FixtureCar.h"
#include "vehicles/tests/fixtures/TrafficSearchScene.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadBuilder.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/TrafficManager.h"
#include "vehicles/traffic/TrafficRoute.h"
#include "vehicles/traffic/TrafficTester.h"
#include "vehicles/traffic/TrafficTesterNode.h"

namespace App::Vehicles {
namespace {

constexpr float Epsilon = 1e-3f;

// The arguments of the manager's event, kept for the checks. Segment and route are borrowed from
// the road and become invalid when a test destroys it.
struct FoundPose {
    glm::vec3 position;
    glm::quat rotation;
    RoadSegment* segment;
    TrafficRoute* route;
};

// The default spawn circle (30 to 90 m) around the player at the origin, on ground at height 0 (layer Ground),
// and the traffic manager with its tester.
class TrafficSpawnSearchTest : public Engine::EngineTest {
protected:
    TrafficSpawnSearchTest() {
        manager = Testing::BuildTrafficSearchScene();
        Step();  // the manager sets up in its first frame
        tester = manager->Tester();
        // Only the latest pose is kept, so a test that searches repeatedly resets found first. The
        // count covers every report.
        manager->OnPositionFound.Add([this](glm::vec3 position, glm::quat rotation, RoadSegment* segment,
                                            TrafficRoute* route) {
            found = FoundPose{position, rotation, segment, route};
            ++foundCount;
        });
        network = &Engine::GameObject::Create("Roads")->Transform();
    }

    // A road along x = at, from z -150 to 150 in three segments, with a lane each way.
    Road& NorthRoad(float at = 0.0f) {
        // The order of the routes matters to the tests: index 0 runs towards positive z at x
        // offset 2, and index 1 runs back at offset -2.
        Road& road = RoadBuilder::BuildRoad(*network, "North", {{at, 0, -150}, {at, 0, -50}, {at, 0, 50}, {at, 0, 150}},
                                            8.0f);
        RoadBuilder::AddRoute(road, TrafficRoutePolarity::Positive, 2.0f);
        RoadBuilder::AddRoute(road, TrafficRoutePolarity::Opposite, -2.0f);
        return road;
    }

    Engine::Rigidbody& CarAt(const glm::vec3& at, float speed) {
        VehicleComponents* car = Testing::MakeFixtureCar(at);
        auto* body = car->GetComponent<Engine::Rigidbody>();
        // Without gravity the car keeps its height and stays inside the box it was put in while
        // the test runs.
        body->SetUseGravity(false);
        body->SetVelocity({0.0f, 0.0f, speed});
        return *body;
    }

    TrafficManager* manager = nullptr;
    TrafficTester* tester = nullptr;
    Engine::Transform* network = nullptr;
    std::optional<FoundPose> found;
    int foundCount = 0;
};

TEST_F(TrafficSpawnSearchTest, NoSearchStartsWithoutEnoughLanesAround) {
    // This road lies beyond the 90 m circle, so no lane counts. Even a minimum of 0 is refused
    // then, because there is nothing to choose from.
    NorthRoad(500.0f);
    for (int minRoutes : {0, 3}) EXPECT_FALSE(manager->FindSpawnPosition(minRoutes, true)) << minRoutes;
    EXPECT_FALSE(manager->LookingForSpawnPosition());

    NorthRoad();  // three segments of two lanes each in the circle: six lanes
    // The minimum is inclusive: six lanes are too few for 7 and enough for 6. A refused call also
    // leaves no search running.
    EXPECT_FALSE(manager->FindSpawnPosition(7, true));
    EXPECT_FALSE(manager->LookingForSpawnPosition());
    EXPECT_TRUE(manager->FindSpawnPosition(6, true));
    EXPECT_TRUE(manager->LookingForSpawnPosition());
}

TEST_F(TrafficSpawnSearchTest, AFreeLaneGivesAPoseOnTheGroundFacingItsTraffic) {
    Road& road = NorthRoad();
    for (TrafficRoute* route : {road.routes[0].Get(), road.routes[1].Get()}) {
        SCOPED_TRACE(route->IsPositive() ? "positive" : "opposite");
        // Keeps the pose of the first lane from passing for an answer on the second.
        found.reset();
        RoadSegment& far = *road.lastRoadSegment;
        ASSERT_TRUE(tester->Prepare(far, *route, {0, 0, 90}, {0, 0, 50}, {0, 0, 0}));
        Step(5);
        ASSERT_TRUE(found) << "raised through the manager";
        EXPECT_EQ(found->segment, &far);
        EXPECT_EQ(found->route, route);
        EXPECT_NEAR(found->position.x, route->offset, Epsilon);
        EXPECT_NEAR(found->position.y, 0.0f, Epsilon) << "on the ground";
        const glm::vec3 facing = found->rotation * glm::vec3(0, 0, 1);
        EXPECT_NEAR(facing.z, route->IsPositive() ? 1.0f : -1.0f, Epsilon);
        // Four boxes of 12 m from the downstream end; the spawn box is the upstream one but one.
        const float upstreamNode = route->IsPositive() ? 90.0f - 6.0f - 2 * 12.0f : 50.0f + 6.0f + 2 * 12.0f;
        // Northbound the box centres are 84, 72, 60 and 48, which gives 60. Southbound they are
        // 56, 68, 80 and 92, which gives 80.
        EXPECT_NEAR(found->position.z, upstreamNode, Epsilon);
        EXPECT_FALSE(tester->Pending());
        EXPECT_NEAR(tester->Transform().Position().x, 999.0f, Epsilon) << "away between tests";
    }
}

TEST_F(TrafficSpawnSearchTest, APieceMustHoldTwoNeighbouringBoxesOutsideTheNearCircle) {
    Road& road = NorthRoad();
    TrafficRoute& north = *road.routes[0];
    RoadSegment& far = *road.lastRoadSegment;
    struct Case {
        const char* name;
        float from, to;
        bool prepared;
        int nodes;
    };
    // The count is the length divided by 12 m, rounded up, so 40 m give four boxes. From 40 m down
    // the centres are 34, 22, 10 and -2, with one beyond the 30 m circle. From 50 m down they are
    // 44, 32, 20 and 8, with two beyond it, which is enough.
    const Case cases[] = {
        {"12 m: one box", 60.0f, 72.0f, false, 1},
        {"12.5 m: two boxes", 60.0f, 72.5f, true, 2},
        {"40 m mostly inside the near circle", 0.0f, 40.0f, false, 4},
        {"40 m with two boxes outside it", 10.0f, 50.0f, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stretches that begin below z 50 lie on the middle segment, the others on the last one.
        RoadSegment& segment = c.from < 50.0f ? *far.previousSegment : far;
        EXPECT_EQ(tester->Prepare(segment, north, {0, 0, c.to}, {0, 0, c.from}, {0, 0, 0}), c.prepared);
        // The boxes are counted even when the stretch is refused.
        EXPECT_EQ(tester->PreparedNodeCount(), c.nodes);
        // The third row follows an accepted one without a step between, so this also shows that a
        // refusal clears the test still pending.
        EXPECT_EQ(tester->Pending(), c.prepared);
    }
}

// Boxes 0 to 2 from the downstream end (z 96 down to 60 on the northbound lane); the spawn box is the most
// upstream one that is free and whose upstream neighbour no moving car is in.
TEST_F(TrafficSpawnSearchTest, CarsInTheBoxesDecideTheSpawnBox) {
    // A negative carZ means no car, and an empty spawnZ means that the test has to fail.
    struct Case {
        const char* name;
        float carZ;
        float speed;
        std::optional<float> spawnZ;
    };
    // The centres are 90, 78 and 66. The box at 66 has no upstream neighbour and is never the
    // answer, so 78 comes first. A car moving at 66 rules out 78 but not 90, whose neighbour is
    // free. A car moving at 78 blocks its own box and also rules out 90.
    const Case cases[] = {
        {"nothing there", -1.0f, 0.0f, 78.0f},
        {"a parked car in the candidate box", 78.0f, 0.0f, 90.0f},
        {"a parked car upstream of the candidate", 66.0f, 0.0f, 78.0f},
        {"a car moving at 3 m/s upstream of the candidate", 66.0f, 3.0f, 90.0f},
        {"a car moving through the candidate", 78.0f, 3.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        found.reset();
        // x 2 is the offset of the northbound lane, so the car stands in the middle of the boxes.
        Engine::Rigidbody* car = c.carZ > 0.0f ? &CarAt({2.0f, 1.0f, c.carZ}, c.speed) : nullptr;
        Road& road = NorthRoad();
        bool failed = false;
        auto handle = tester->OnFailed.Add([&failed] { failed = true; });
        ASSERT_TRUE(tester->Prepare(*road.lastRoadSegment, *road.routes[0], {0, 0, 96}, {0, 0, 60}, {0, 0, 0}));
        Step(5);
        // The handler refers to a local of this pass and must be gone before the pass ends.
        tester->OnFailed.Remove(handle);
        ASSERT_EQ(found.has_value(), c.spawnZ.has_value());
        EXPECT_EQ(failed, !c.spawnZ.has_value());
        if (c.spawnZ) {
            EXPECT_NEAR(found->position.z, *c.spawnZ, Epsilon);
        }
        // Car and road are removed so that neither stands in the boxes of the next row.
        if (car) Engine::DestroyImmediate(&car->GameObject());
        Engine::DestroyImmediate(&road.GameObject());
    }
}

TEST_F(TrafficSpawnSearchTest, ASearchEndsSilentlyAfterTenFailedTests) {
    NorthRoad();
    // Someone stands over the whole road, so no box is ever free.
    Engine::GameObject* crowd = Engine::GameObject::Create("Crowd");
    crowd->SetLayer(Layers::Enemy);
    // Centred on the origin, it reaches 5 m to each side and 150 m each way, which covers both
    // lanes along all three segments.
    crowd->AddComponent<Engine::BoxCollider>()->SetSize({10.0f, 4.0f, 300.0f});
    int failures = 0;
    tester->OnFailed.Add([&failures] { ++failures; });
    ASSERT_TRUE(manager->FindSpawnPosition(0, true));
    // Long enough for the manager to try again after each failure until it gives up at the tenth.
    StepSeconds(3.0f);
    EXPECT_FALSE(manager->LookingForSpawnPosition());
    EXPECT_EQ(failures, 10);
    // Giving up raises no position, so a listener hears nothing of the abandoned search.
    EXPECT_EQ(foundCount, 0);
}

}  // namespace
}  // namespace App::Vehicles

/*
 * Tests the road model that traffic drives on: a road is a chain of segments, and a route is a
 * lane that follows the chain forwards or backwards at a sideways offset. The fixture lays one
 * straight 60 m road with a lane each way, so expected values can be worked out from z alone. The
 * tests go from the measured chain through links and right of way between routes to the lane's own
 * coordinates, and end with the choice of a place for a burning car.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadBuilder.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/RoadsContainer.h"
#include "vehicles/traffic/RouteConnector.h"
#include "vehicles/traffic/TrafficRoute.h"

namespace App::Vehicles {
namespace {

constexpr float Epsilon = 1e-4f;

// Compares each axis by itself, so a failure names the one that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, Epsilon);
    EXPECT_NEAR(actual.y, expected.y, Epsilon);
    EXPECT_NEAR(actual.z, expected.z, Epsilon);
}

class RoadNetworkTest : public Engine::EngineTest {
protected:
    // A road north along +Z of segments 10, 20 and 30 m long, with a lane each way 2 m right of travel.
    RoadNetworkTest()
        : network(Engine::GameObject::Create("Roads")->Transform()),
          road(RoadBuilder::BuildRoad(network, "Road", {{0, 0, 0}, {0, 0, 10}, {0, 0, 30}, {0, 0, 60}}, 8.0f)),
          north(RoadBuilder::AddRoute(road, TrafficRoutePolarity::Positive, 2.0f)),
          south(RoadBuilder::AddRoute(road, TrafficRoutePolarity::Opposite, -2.0f)) {}

    // Follows the chain from the first segment. The index must lie within the road, 0 to 2 here,
    // because the walk does not check for the end.
    RoadSegment& Segment(int index) {
        RoadSegment* segment = road.firstRoadSegment.Get();
        while (index-- > 0) segment = segment->nextSegment.Get();
        return *segment;
    }

    // The declaration order matters: members are initialised in this order, and the road needs the
    // network just as the lanes need the road.
    Engine::Transform& network;
    Road& road;
    TrafficRoute& north;
    TrafficRoute& south;
};

TEST_F(RoadNetworkTest, TheChainIsMeasuredOnceWithItsPrefixSums) {
    EXPECT_FLOAT_EQ(road.Length(), 60.0f);
    // For each segment, the length before it, its own and the length after it add up to the road's
    // 60 m, as in 10 + 20 + 30 for the middle one.
    const float lengths[] = {10, 20, 30}, previous[] = {0, 10, 30}, next[] = {50, 30, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Segment(i).Length(), lengths[i]);
        EXPECT_FLOAT_EQ(Segment(i).PreviousLength(), previous[i]);
        EXPECT_FLOAT_EQ(Segment(i).NextLength(), next[i]);
    }
    ExpectNear(Segment(0).GetEndPosition(), {0, 0, 10});
    ExpectNear(Segment(2).GetEndPosition(), {0, 0, 60});
    ExpectNear(Segment(1).GetClosestPosition({5, 1, 12}), {0, 0, 12});
    // The nearest point is clamped to the segment: z 40 lies past the middle one, so its end at 30
    // is returned.
    ExpectNear(Segment(1).GetClosestPosition({5, 1, 40}), {0, 0, 30});
    EXPECT_EQ(north.GetBeginSegment(), &Segment(0));
    // The opposite lane begins on the last segment and walks the chain backwards, so after segment
    // 0 there is nothing more.
    EXPECT_EQ(south.GetBeginSegment(), &Segment(2));
    EXPECT_EQ(north.GetNextSegment(&Segment(1)), &Segment(2));
    EXPECT_EQ(south.GetNextSegment(&Segment(1)), &Segment(0));
    EXPECT_EQ(south.GetNextSegment(&Segment(0)), nullptr);
}

// A turned chain: segments turn to face the next one, so a road may bend.
TEST_F(RoadNetworkTest, ABentRoadTurnsEachSegmentTowardTheNext) {
    Road& bent = RoadBuilder::BuildRoad(network, "Bent", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 8.0f);
    EXPECT_FLOAT_EQ(bent.Length(), 20.0f);
    ExpectNear(bent.firstRoadSegment->nextSegment->Transform().Forward(), {1, 0, 0});
}

TEST_F(RoadNetworkTest, ARoadOfMoreThanThreeHundredSegmentsIsRefusedOnce) {
    for (int count : {300, 301}) {
        SCOPED_TRACE(count);
        logs.Clear();
        std::vector<glm::vec3> points;
        // One point more than there are segments, hence the inclusive bound.
        for (int i = 0; i <= count; ++i) points.push_back({100.0f, 0.0f, static_cast<float>(i)});
        Road& longRoad = RoadBuilder::BuildRoad(network, "Long", points, 8.0f);
        const bool refused = count > Road::MaxSegmentCount;
        EXPECT_EQ(logs.Count(Engine::LogLevel::Error), refused ? 1u : 0u);
        EXPECT_EQ(logs.Contains(Engine::LogLevel::Error, "Limit 300 segments per road exceeded."), refused);
        // A refused road still reports its full 301 m, but its segments get no sums: the first one
        // reads 0 ahead of it. The accepted road of 300 reads 299 there, everything but its own
        // metre.
        EXPECT_FLOAT_EQ(longRoad.Length(), refused ? 301.0f : 300.0f);
        EXPECT_FLOAT_EQ(longRoad.firstRoadSegment->NextLength(), refused ? 0.0f : 299.0f);
    }
}

TEST_F(RoadNetworkTest, ConnectorsGiveTheFollowingRoutes) {
    Road& left = RoadBuilder::BuildRoad(network, "Left", {{0, 0, 60}, {-20, 0, 80}}, 8.0f);
    Road& right = RoadBuilder::BuildRoad(network, "Right", {{0, 0, 60}, {20, 0, 80}}, 8.0f);
    TrafficRoute& toLeft = RoadBuilder::AddRoute(left, TrafficRoutePolarity::Positive, 0.0f);
    TrafficRoute& toRight = RoadBuilder::AddRoute(right, TrafficRoutePolarity::Positive, 0.0f);
    EXPECT_EQ(north.GetNextRouteCount(), 0);
    // Without a connector, asking for a route gives null and not an index into nothing.
    EXPECT_EQ(north.GetNextRoute(0), nullptr);

    RoadBuilder::Split(north, {&toLeft, &toRight});
    EXPECT_EQ(north.GetNextRouteCount(), 2);
    EXPECT_EQ(north.GetNextRoute(0), &toLeft);
    EXPECT_EQ(north.GetNextRoute(1), &toRight);

    RoadBuilder::Merge({&toLeft, &toRight}, south);
    for (int index : {0, 1, 7}) {
        EXPECT_EQ(toLeft.GetNextRouteCount(), 1);
        EXPECT_EQ(toLeft.GetNextRoute(index), &south) << "a merging route goes on into its mother whatever the index";
    }
}

TEST_F(RoadNetworkTest, RightOfWayWaitsForCarsOnAndWaitersForTheListedRoutes) {
    EXPECT_TRUE(north.CanEnter()) << "empty lists";
    north.mustBeEmptyRoutes.emplace_back(&south);
    north.noWaiterRoutes.emplace_back(&south);
    EXPECT_TRUE(north.CanEnter());
    // The counts are set by hand here, in place of cars that enter or wait on the route.
    south.VehicleCount = 1;
    EXPECT_FALSE(north.CanEnter());
    south.VehicleCount = 0;
    south.WaiterCount = 1;
    EXPECT_FALSE(north.CanEnter());
    north.noWaiterRoutes.clear();
    // South still has a waiter and is still on the must-be-empty list, but that list looks at cars
    // on the route only.
    EXPECT_TRUE(north.CanEnter()) << "waiters count only for the no-waiter list";
}

// The lane's frame: x to the right of travel, z still to drive on the segment (tangents shorten the lane).
TEST_F(RoadNetworkTest, RemainDistanceIsMeasuredInTheLanesDirectionOfTravel) {
    struct Case {
        const char* name;
        TrafficRoute* route;
        int segment;
        glm::vec3 position;
        glm::vec3 expected;
    };
    // The lanes lie at x 2 and x -2. North from z 15 on the segment ending at 30 has 15 m left,
    // and a point 2 m past the end gives -2. For the south lane right is towards -x, so x -3 reads
    // as +1. Height is passed through.
    const Case cases[] = {
        {"north at its lane end", &north, 2, {2, 0, 60}, {0, 0, 0}},
        {"north 1 m right of travel", &north, 2, {3, 0, 60}, {1, 0, 0}},
        {"north mid-segment, raised", &north, 1, {2, 1, 15}, {0, 1, 15}},
        {"north past its end", &north, 0, {2, 0, 12}, {0, 0, -2}},
        {"south at its lane end", &south, 0, {-2, 0, 0}, {0, 0, 0}},
        {"south 1 m right of travel", &south, 0, {-3, 0, 0}, {1, 0, 0}},
        {"south with 20 m to go", &south, 1, {-2, 0, 30}, {0, 0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.route->GetSegmentRemainDistance(Segment(c.segment), c.position), c.expected);
    }
    Segment(2).endTangent = 0.5f;
    Segment(0).beginTangent = 0.5f;
    // Here a tangent of 0.5 takes 1 m off the lane's end: from z 50 there are 9 m left instead of
    // 10. At the beginning it works the other way for the north lane, which then starts 1 m
    // earlier, at z -1.
    EXPECT_NEAR(north.GetSegmentRemainDistance(Segment(2), {2, 0, 50}).z, 9.0f, Epsilon);
    EXPECT_NEAR(south.GetSegmentRemainDistance(Segment(0), {-2, 0, 5}).z, 4.0f, Epsilon);
    ExpectNear(north.GetEndPosition(), {2, 0, 59});
    ExpectNear(south.GetEndPosition(), {-2, 0, 1});
    ExpectNear(north.GetBeginPosition(), {2, 0, -1});
}

// Positive means turned to the right of travel. For the south lane right is -x, so the same world
// direction can change its sign between lanes. The directions need not have unit length.
TEST_F(RoadNetworkTest, HeadingErrorIsSignedAgainstTheDirectionOfTravel) {
    struct Case {
        TrafficRoute* route;
        glm::vec3 direction;
        float expected;
    };
    const Case cases[] = {
        {&north, {0, 0, 1}, 0.0f},   {&north, {1, 0, 1}, 45.0f},    {&north, {-1, 0, 1}, -45.0f},
        {&south, {0, 0, -1}, 0.0f},  {&south, {-1, 0, -1}, 45.0f},  {&south, {1, 0, -1}, -45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_NEAR(c.route->GetDistanceAngle(Segment(1), c.direction), c.expected, 1e-3f);
    }
}

TEST_F(RoadNetworkTest, PositionsAlongTheLaneContinueBeyondTheRoad) {
    // Set so that the first check means something: GetBeginPosition would now answer z -1, while
    // distance 0 along the lane stays at z 0.
    Segment(0).beginTangent = 0.5f;
    RoadSegment* segment = nullptr;
    ExpectNear(north.GetPosition(0.0f, segment), {2, 0, 0});
    EXPECT_EQ(segment, &Segment(0)) << "no tangent correction at the lane start";
    ExpectNear(north.GetPosition(25.0f, segment), {2, 0, 25});
    EXPECT_EQ(segment, &Segment(1));
    // 70 m is 10 m past the road's end. The position runs on in a straight line, and the segment
    // handed back stays the last one.
    ExpectNear(north.GetPosition(70.0f, segment), {2, 0, 70});
    EXPECT_EQ(segment, &Segment(2));
    ExpectNear(south.GetPosition(5.0f, segment), {-2, 0, 55});
    EXPECT_EQ(segment, &Segment(2));
    ExpectNear(south.GetPosition(65.0f, segment), {-2, 0, -5});
    EXPECT_EQ(segment, &Segment(0));

    ExpectNear(north.GetClosestPosition({7, 0, 20}, segment), {2, 0, 20});
    EXPECT_EQ(segment, &Segment(1));
    // Unlike GetPosition, the closest point stops at the road's ends: z -9 is brought back to 0.
    ExpectNear(south.GetClosestPosition({0, 0, -9}, segment), {-2, 0, 0});
    EXPECT_EQ(segment, &Segment(0));

    // Positive when the first point is ahead of the second in the lane's direction. For the south
    // lane that means a smaller z, so 15 is 5 m ahead of 20.
    const glm::vec3 ahead = north.GetRelativeDistance(Segment(1), {2, 0, 25}, {2, 0, 20});
    EXPECT_NEAR(ahead.z, 5.0f, Epsilon);
    EXPECT_NEAR(south.GetRelativeDistance(Segment(1), {-2, 0, 15}, {-2, 0, 20}).z, 5.0f, Epsilon);
}

TEST_F(RoadNetworkTest, ABurningCarIsPlacedOnASegmentFarFromThePlayerFacingItsLane) {
    auto* container = network.GameObject().AddComponent<RoadsContainer>();
    container->CollectRoads();
    ASSERT_EQ(container->roads.size(), 1u);
    RoadSegment* segment = nullptr;
    TrafficRoute* route = nullptr;
    // Position and rotation start with values that are neither zero nor identity, so the checks
    // after the failed search show that they were really reset.
    glm::vec3 position{1.0f};
    glm::quat rotation{0.0f, 1.0f, 0.0f, 0.0f};

    // The segment middles lie at z 5, 20 and 45, at most 25 m from the player at z 30, so none
    // satisfies a distance of 100.
    EXPECT_FALSE(container->GetCarInFirePosition({0, 0, 30}, 100.0f, segment, route, position, rotation));
    EXPECT_EQ(segment, nullptr);
    EXPECT_EQ(route, nullptr);
    EXPECT_EQ(position, glm::vec3(0.0f));
    EXPECT_EQ(rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // Only the last segment's middle (z 45) is more than 30 m from the player at z 0.
    for (int attempt = 0; attempt < 8; ++attempt) {
        ASSERT_TRUE(container->GetCarInFirePosition({0, 0, 0}, 30.0f, segment, route, position, rotation));
        EXPECT_EQ(segment, &Segment(2));
        ExpectNear(position, {route->offset, 0, 45});
        const glm::vec3 facing = rotation * glm::vec3(0, 0, 1);
        ExpectNear(facing, route->IsPositive() ? glm::vec3(0, 0, 1) : glm::vec3(0, 0, -1));
    }
}

}  // namespace
}  // namespace App::Vehicles

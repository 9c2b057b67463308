/*
 * Places RoadSeeker cars by hand on a small forked road network and checks what they keep up to
 * date: vehicle counts, reservations of the next route, speed limits, points ahead and the car in
 * front. The fixture builds the roads and lanes, MakeCar puts a seeker on a lane, and MoveTo
 * shifts its car and refreshes it. The counters sit on the routes, and they change as a seeker
 * connects, crosses to another route, is switched on or off, or is destroyed. The tests accept
 * either branch at the fork, so they ask NextRoute() which one was chosen.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadBuilder.h"
#include "vehicles/traffic/RoadSeeker.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/RouteConnector.h"
#include "vehicles/traffic/TrafficRoute.h"
#include "vehicles/traffic/VehiclesManager.h"

namespace App::Vehicles {
namespace {

constexpr float Epsilon = 1e-4f;

// A road north along x = 0 (segments of 40 and 20 m, one lane), which splits at z 60 into a road on to the
// north-west and one to the north-east.
class RoadSeekerTest : public Engine::EngineTest {
protected:
    // Each initialiser uses members set before it: roads need the network, and lanes need their
    // roads. C++ follows the declaration order of the members, not the order of this list, so the
    // two must stay in step.
    RoadSeekerTest()
        : network(Engine::GameObject::Create("Roads")->Transform()),
          manager(*Engine::GameObject::Create("VehiclesManager")->AddComponent<VehiclesManager>()),
          main(RoadBuilder::BuildRoad(network, "Main", {{0, 0, 0}, {0, 0, 40}, {0, 0, 60}}, 6.0f)),
          west(RoadBuilder::BuildRoad(network, "West", {{0, 0, 60}, {-30, 0, 100}}, 6.0f)),
          east(RoadBuilder::BuildRoad(network, "East", {{0, 0, 60}, {30, 0, 100}}, 6.0f)),
          lane(RoadBuilder::AddRoute(main, TrafficRoutePolarity::Positive, 0.0f)),
          westLane(RoadBuilder::AddRoute(west, TrafficRoutePolarity::Positive, 0.0f)),
          eastLane(RoadBuilder::AddRoute(east, TrafficRoutePolarity::Positive, 0.0f)) {
        // Makes both branch lanes possible continuations of the main lane, which is what gives a
        // seeker on it a next route to choose.
        RoadBuilder::Split(lane, {&westLane, &eastLane});
    }

    // An AI car: its seeker on a child of the root, placed on a lane (the main one by default) at that route
    // position, and through its first frame.
    RoadSeeker& MakeCar(float along, TrafficRoute* route = nullptr) {
        TrafficRoute& on = route ? *route : lane;
        RoadSegment* segment = nullptr;
        Engine::GameObject* car = Engine::GameObject::Create("Car");
        // GetPosition also fills in the segment that holds this distance, and Connect below
        // dereferences it, so this call has to come first.
        car->Transform().SetPosition(on.GetPosition(along, segment));
        Engine::GameObject* ai = Engine::GameObject::Create("AI", &car->Transform());
        // Kept inactive until the seeker has its segment and route, so that it is already
        // connected when it is first enabled.
        ai->SetActive(false);
        auto* seeker = ai->AddComponent<RoadSeeker>();
        seeker->Connect(*segment, on);
        ai->SetActive(true);
        manager.Register(*seeker);
        Step();
        return *seeker;
    }

    // Moves the car's root, not the child that carries the seeker, then updates the seeker at
    // once, so the checks that follow need no frame in between.
    void MoveTo(RoadSeeker& seeker, const glm::vec3& position) {
        seeker.ComponentsRoot().SetPosition(position);
        seeker.UpdateStates();
    }

    // The segment from z 40 to z 60, the one that ends at the fork.
    RoadSegment& LastMainSegment() { return *main.lastRoadSegment; }

    // The order of these declarations is the order of construction: network before the roads,
    // roads before their lanes.
    Engine::Transform& network;
    VehiclesManager& manager;
    Road& main;
    Road& west;
    Road& east;
    TrafficRoute& lane;
    TrafficRoute& westLane;
    TrafficRoute& eastLane;
};

TEST_F(RoadSeekerTest, TheLaneCountsTheCarsWhoseSeekerIsEnabledOnIt) {
    RoadSeeker& seeker = MakeCar(10.0f);
    EXPECT_EQ(lane.VehicleCount, 1);
    // Reconnecting an enabled seeker moves its count: the old lane drops to 0 and the new one
    // rises to 1.
    seeker.Connect(*west.firstRoadSegment, westLane);
    EXPECT_EQ(lane.VehicleCount, 0);
    EXPECT_EQ(westLane.VehicleCount, 1);
    seeker.SetEnabled(false);
    EXPECT_EQ(westLane.VehicleCount, 0);
    seeker.Connect(*main.firstRoadSegment, lane);
    EXPECT_EQ(lane.VehicleCount, 0) << "a disabled seeker moves without counting";
    seeker.SetEnabled(true);
    EXPECT_EQ(lane.VehicleCount, 1);
    // Destroying the car's seeker must undo both its lane count and its entry in the manager's
    // list.
    Engine::DestroyImmediate(&seeker.GameObject());
    EXPECT_EQ(lane.VehicleCount, 0);
    EXPECT_TRUE(manager.Seekers().empty());
}

TEST_F(RoadSeekerTest, NearTheLaneEndTheChosenNextRouteIsReservedUntilTheCarHasEnteredIt) {
    RoadSeeker& seeker = MakeCar(10.0f);
    EXPECT_EQ(seeker.RoadSegment(), main.firstRoadSegment.Get());
    // z 42 lies 2 m into the last segment, with 18 m left to the fork, near enough for a
    // reservation.
    MoveTo(seeker, {0, 0, 42});
    ASSERT_EQ(seeker.RoadSegment(), &LastMainSegment());
    TrafficRoute* chosen = seeker.NextRoute();
    ASSERT_TRUE(chosen == &westLane || chosen == &eastLane);
    TrafficRoute* other = chosen == &westLane ? &eastLane : &westLane;
    EXPECT_EQ(chosen->WaiterCount, 1) << "18 m before the lane end";
    EXPECT_EQ(other->WaiterCount, 0);
    EXPECT_NEAR(seeker.GetSeekPosition(), 42.0f, Epsilon);

    // Switching reservation off gives the place back but keeps the choice, so switching it on
    // again reserves the same route.
    seeker.EnableRouteReservation(false);
    EXPECT_EQ(chosen->WaiterCount, 0);
    seeker.EnableRouteReservation(true);
    EXPECT_EQ(chosen->WaiterCount, 1);

    RoadSegment* entered = nullptr;
    // One metre into the chosen branch the seeker changes route by itself: the vehicle count
    // passes from the main lane to the branch, and the reservation ends.
    MoveTo(seeker, chosen->GetPosition(1.0f, entered));
    EXPECT_EQ(seeker.Route(), chosen);
    EXPECT_EQ(seeker.Road(), chosen->road.Get());
    EXPECT_EQ(lane.VehicleCount, 0);
    EXPECT_EQ(chosen->VehicleCount, 1);
    EXPECT_EQ(chosen->WaiterCount, 0) << "entered, with no next route of its own";
    EXPECT_EQ(seeker.NextRoute(), nullptr);
}

TEST_F(RoadSeekerTest, ADisabledSeekerMovesAlongWithoutCountingOrReserving) {
    RoadSeeker& seeker = MakeCar(10.0f);
    MoveTo(seeker, {0, 0, 45});
    TrafficRoute* chosen = seeker.NextRoute();
    ASSERT_EQ(chosen->WaiterCount, 1);
    seeker.SetEnabled(false);
    EXPECT_EQ(chosen->WaiterCount, 0) << "disabling releases the reservation";
    EXPECT_EQ(seeker.WaiterRoute(), nullptr);
    EXPECT_EQ(lane.VehicleCount, 0);

    MoveTo(seeker, {0, 0, 50});
    EXPECT_EQ(seeker.WaiterRoute(), nullptr);
    RoadSegment* segment = nullptr;
    // The next route is still known while the seeker is disabled; only the counters are left
    // alone.
    MoveTo(seeker, seeker.NextRoute()->GetPosition(2.0f, segment));
    EXPECT_EQ(seeker.Route(), chosen);
    EXPECT_EQ(chosen->VehicleCount, 0);
    EXPECT_EQ(lane.VehicleCount, 0);
    // Enabling counts the car on the route it has reached by now, not on the one where it was
    // disabled.
    seeker.SetEnabled(true);
    EXPECT_EQ(chosen->VehicleCount, 1);
}

TEST_F(RoadSeekerTest, SpeedLimitsFollowTheSegmentTheSharpCurveAndTheRightOfWay) {
    RoadSeeker& seeker = MakeCar(10.0f);
    // The result is the lower of the wish and the segment's limit: 20 is cut to 14, while 8 passes
    // unchanged.
    EXPECT_FLOAT_EQ(seeker.GetTresholdSpeed(20.0f), 14.0f);
    EXPECT_FLOAT_EQ(seeker.GetTresholdSpeed(8.0f), 8.0f);
    lane.sharpCurved = true;
    // A sharp curve takes the limit to three quarters: 14 * 0.75 = 10.5.
    EXPECT_FLOAT_EQ(seeker.GetTresholdSpeed(20.0f), 10.5f);
    lane.sharpCurved = false;
    // At 10 m the car is on the first segment, so the next limit comes from the second one and not
    // yet from a branch.
    LastMainSegment().maxSpeed = 9.0f;
    EXPECT_FLOAT_EQ(seeker.GetNextTresholdSpeed(20.0f), 9.0f) << "the next segment of the same lane";

    MoveTo(seeker, {0, 0, 45});
    TrafficRoute* chosen = seeker.NextRoute();
    TrafficRoute* other = chosen == &westLane ? &eastLane : &westLane;
    EXPECT_FLOAT_EQ(seeker.GetNextTresholdSpeed(20.0f), 14.0f);
    chosen->sharpCurved = true;
    EXPECT_FLOAT_EQ(seeker.GetNextTresholdSpeed(20.0f), 10.5f);
    chosen->mustBeEmptyRoutes.emplace_back(other);
    // The count is set by hand to stand for a car on the other branch, and is put back before the
    // car moves on.
    other->VehicleCount = 1;
    EXPECT_FLOAT_EQ(seeker.GetNextTresholdSpeed(20.0f), 0.0f) << "a car on a route that must be empty";
    other->VehicleCount = 0;

    RoadSegment* segment = nullptr;
    MoveTo(seeker, chosen->GetPosition(5.0f, segment));
    EXPECT_FLOAT_EQ(seeker.GetNextTresholdSpeed(20.0f), 0.0f) << "the network ends here";
}

TEST_F(RoadSeekerTest, PointsAheadRunIntoTheNextRouteOrStopAtTheLaneEnd) {
    RoadSeeker& seeker = MakeCar(50.0f);
    TrafficRoute* route = nullptr;
    RoadSegment* segment = nullptr;
    // From 50 m, 5 m ahead is z 55, still on the main lane.
    glm::vec3 ahead = seeker.GetForwardPosition(5.0f, route, segment);
    EXPECT_NEAR(ahead.z, 55.0f, Epsilon);
    EXPECT_EQ(route, &lane);

    TrafficRoute* next = seeker.NextRoute();
    // Only 10 m of the lane are left, so 20 m ahead falls 10 m into the next route, and both route
    // and segment must name that place.
    ahead = seeker.GetForwardPosition(20.0f, route, segment);
    EXPECT_EQ(route, next);
    RoadSegment* expectedSegment = nullptr;
    const glm::vec3 expected = next->GetPosition(10.0f, expectedSegment);
    EXPECT_NEAR(glm::distance(ahead, expected), 0.0f, Epsilon);
    EXPECT_EQ(segment, expectedSegment);

    // The west road is 50 m long (30 across, 40 along), so this car stands at 40 m. Looking 20 m
    // ahead would reach 60 m, and with no next route the point is held at the lane's end.
    RoadSeeker& nearWestEnd = MakeCar(west.Length() - 10.0f, &westLane);
    ASSERT_EQ(nearWestEnd.NextRoute(), nullptr);
    ahead = nearWestEnd.GetForwardPosition(20.0f, route, segment);
    EXPECT_NEAR(glm::distance(ahead, westLane.GetEndPosition()), 0.0f, Epsilon);
    EXPECT_EQ(route, &westLane);
    EXPECT_EQ(segment, west.lastRoadSegment.Get());
}

TEST_F(RoadSeekerTest, TheCarAheadIsTheNearestOnTheLaneOrJustPastTheRoadsEnd) {
    RoadSeeker& seeker = MakeCar(20.0f);
    RoadSeeker& behind = MakeCar(19.0f);
    RoadSeeker* next = nullptr;
    EXPECT_EQ(seeker.GetNextVehicle(next), nullptr) << "a car 1 m behind is not ahead";
    EXPECT_EQ(next, nullptr);

    // The farther car is made first, so the answer must come from distance, 12 m against 25 m, and
    // not from the order of registration.
    RoadSeeker& far = MakeCar(45.0f);
    RoadSeeker& near = MakeCar(32.0f);
    EXPECT_EQ(seeker.GetNextVehicle(next), &near.ComponentsRoot());
    EXPECT_EQ(next, &near);
    EXPECT_EQ(behind.GetNextVehicle(next), &seeker.ComponentsRoot());
    EXPECT_EQ(near.GetNextVehicle(next), &far.ComponentsRoot());

    // 15 m before the road's end with none ahead on the lane: a car up to 15 m into the next route counts.
    TrafficRoute* nextRoute = far.NextRoute();
    // This car stands 27 m from the far one in all: 15 m to the fork and 12 m beyond it.
    RoadSeeker& onNext = MakeCar(12.0f, nextRoute);
    RoadSegment* segment = nullptr;
    EXPECT_EQ(far.GetNextVehicle(next), &onNext.ComponentsRoot());
    // MoveTo also refreshes the other car's seeker, so its place on the route is current when the
    // far car looks again.
    MoveTo(onNext, nextRoute->GetPosition(16.0f, segment));
    EXPECT_EQ(far.GetNextVehicle(next), nullptr);
}

}  // namespace
}  // namespace App::Vehicles

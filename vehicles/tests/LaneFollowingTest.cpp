#include <gtest/gtest.h>

#include "foundation/classification/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/tests/fixtures/AICarRig.h"
#include "vehicles/traffic/RoadBuilder.h"

namespace App::Vehicles {
namespace {

using Testing::AICarRig;

constexpr float Epsilon = 1e-4f;

// The driving rules alone, on a driver that is never created.
class LaneFollowingRulesTest : public Engine::EngineTest {
protected:
    LaneFollowingRulesTest() {
        auto* holder = Engine::GameObject::Create("Rules");
        holder->SetActive(false);
        rules = holder->AddComponent<CurveVehicleController>();
    }
    CurveVehicleController* rules = nullptr;
};

TEST_F(LaneFollowingRulesTest, TargetSpeedSlowsTowardsTheLimitAheadAndStopsAtAClosedCrossing) {
    struct Case {
        float limit, nextLimit, remainZ, expected;
    } cases[] = {
        {14.0f, 14.0f, 30.0f, 14.0f},  // same limit ahead
        {10.0f, 14.0f, 2.0f, 10.0f},   // a higher limit ahead waits for the segment's end
        {14.0f, 6.0f, 4.0f, 8.0f},     // 6 + 0.5 x 4
        {14.0f, 6.0f, 40.0f, 14.0f},   // far from the end, the own limit
        {14.0f, 0.0f, 0.5f, 0.0f},     // closed crossing just ahead: stop
        {14.0f, 0.0f, 1.5f, 1.0f},     // closed crossing: creep up to it
        {14.0f, 0.0f, 10.0f, 5.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rules->TargetSpeed(c.limit, c.nextLimit, c.remainZ), c.expected, Epsilon)
            << c.limit << " " << c.nextLimit << " " << c.remainZ;
}

TEST_F(LaneFollowingRulesTest, SteeringWantsAHeadingBackToTheLaneCentreWeakerAtSpeed) {
    EXPECT_FLOAT_EQ(rules->AllowedHeading(0.1f, 1.0f), 0.0f);
    EXPECT_NEAR(rules->AllowedHeading(1.2f, 1.0f), -30.0f, Epsilon);
    EXPECT_NEAR(rules->AllowedHeading(-1.2f, 1.0f), 30.0f, Epsilon);
    EXPECT_NEAR(rules->AllowedHeading(1.2f, 0.5f), -15.0f, Epsilon);
    EXPECT_FLOAT_EQ(rules->AllowedHeading(10.0f, 1.0f), -80.0f);

    struct StrengthCase {
        float speed, expected;
    } strengths[] = {{30.0f, 0.2f}, {13.25f, 0.6f}, {1.5f, 1.0f}, {0.0f, 1.0f}, {-3.0f, 1.0f}};
    for (const StrengthCase& c : strengths) EXPECT_NEAR(rules->SteerStrength(c.speed), c.expected, Epsilon) << c.speed;

    struct SteerCase {
        float headingError, laneOffset, speed, expected;
    } steers[] = {
        {10.0f, 0.0f, 0.0f, -0.5f},   // heading 10 degrees right of the lane: steer left
        {-40.0f, 0.0f, 0.0f, 1.0f},   // saturated
        {-30.0f, 1.2f, 0.0f, 0.0f},   // exactly the wanted heading back from 1.2 m right
        {0.0f, 1.2f, 0.0f, -1.0f},    // straight but 1.2 m right: steer left hard
        {10.0f, 0.0f, 13.25f, -0.3f}, // same error at speed: 0.6 of it
    };
    for (const SteerCase& c : steers)
        EXPECT_NEAR(rules->Steering(c.headingError, c.laneOffset, c.speed), c.expected, Epsilon)
            << c.headingError << " " << c.laneOffset << " " << c.speed;
}

TEST_F(LaneFollowingRulesTest, PedalsHoldAccelerateOrBrakeSoftlyAndBrakeHardForWhatIsClose) {
    struct Case {
        float speed, target, nextVehicle, headingError, laneOffset;
        bool boxHit;
        float throttle, brake;
    } cases[] = {
        {8.0f, 14.0f, 15.0f, 0.0f, 0.0f, false, 0.0f, -1.0f},  // car 15 m ahead above slow speed
        {5.0f, 14.0f, 15.0f, 0.0f, 0.0f, false, 0.8f, 0.0f},   // the same at 5 m/s: no braking for it
        {8.0f, 14.0f, 999.0f, 45.0f, 0.0f, false, 0.0f, -1.0f}, // big heading error
        {8.0f, 14.0f, 999.0f, 0.0f, 3.0f, false, 0.0f, -1.0f},  // far off the lane
        {2.0f, 14.0f, 999.0f, 0.0f, 0.0f, true, 0.0f, -1.0f},   // something in the box, at any speed
        {9.8f, 10.0f, 999.0f, 0.0f, 0.0f, false, 0.0f, 0.0f},   // close enough: hold
        {12.0f, 10.0f, 999.0f, 0.0f, 0.0f, false, 0.0f, -0.4f}, // too fast: soft brake
        {3.0f, 10.0f, 999.0f, 0.0f, 0.0f, false, 0.8f, 0.0f},
    };
    for (const Case& c : cases) {
        const CurveVehicleController::Pedals pedals =
            rules->ChoosePedals(c.speed, c.target, c.nextVehicle, c.headingError, c.laneOffset, c.boxHit);
        EXPECT_FLOAT_EQ(pedals.throttle, c.throttle) << c.speed << " " << c.target << " " << c.nextVehicle;
        EXPECT_FLOAT_EQ(pedals.brake, c.brake) << c.speed << " " << c.target << " " << c.nextVehicle;
    }
}

// The lane north, continued by a second road across a crossing whose right of way a third lane holds.
class LaneFollowingTest : public Testing::AICarTest {
protected:
    LaneFollowingTest()
        : beyond(RoadBuilder::BuildRoad(network, "Beyond", {{0, 0, 200}, {0, 0, 300}}, 8.0f)),
          cross(RoadBuilder::BuildRoad(network, "Cross", {{-50, 0, 210}, {50, 0, 210}}, 8.0f)),
          beyondNorth(RoadBuilder::AddRoute(beyond, TrafficRoutePolarity::Positive, 2.0f)),
          crossEast(RoadBuilder::AddRoute(cross, TrafficRoutePolarity::Positive, 2.0f)) {
        RoadBuilder::Merge({&north}, beyondNorth);
        beyondNorth.mustBeEmptyRoutes.emplace_back(&crossEast);
    }

    AICarRig& Car(float along, const char* name = "AICar") {
        rigs.push_back(std::make_unique<AICarRig>(north, along, name));
        rigs.back()->ActivateAsTraffic();
        return *rigs.back();
    }

    static Engine::GameObject& Wall(const glm::vec3& at) {
        auto* wall = Engine::GameObject::Create("Wall");
        wall->SetLayer(Layers::Climbable);
        wall->Transform().SetPosition(at);
        wall->AddComponent<Engine::BoxCollider>()->SetSize({3.0f, 3.0f, 0.5f});
        return *wall;
    }

    Road& beyond;
    Road& cross;
    TrafficRoute& beyondNorth;
    TrafficRoute& crossEast;

    std::vector<std::unique_ptr<AICarRig>> rigs;
};

TEST_F(LaneFollowingTest, CarAheadOnTheLaneMakesAFastCarBrakeHard) {
    AICarRig& leader = Car(65.0f, "Leader");
    AICarRig& follower = Car(50.0f, "Follower");
    leader.SetSpeed(0.0f);
    follower.SetSpeed(8.0f);
    PhysicsSteps(1);
    EXPECT_EQ(follower.lane->NextVehicle(), &leader.car->Transform());
    EXPECT_FLOAT_EQ(follower.drive->Last().footbrake, -1.0f);
    EXPECT_FLOAT_EQ(follower.drive->Last().accel, 0.0f);
}

TEST_F(LaneFollowingTest, StandingBeforeAnObstacleSleepsUntilTheBoxClears) {
    AICarRig& car = Car(50.0f);
    // 3 m ahead of the bumper, inside the box.
    Engine::GameObject& wall = Wall(car.car->Transform().Position() + glm::vec3(0.0f, 0.7f, 5.0f));
    PhysicsSteps(3);
    ASSERT_TRUE(car.box->Hit());
    EXPECT_TRUE(car.lane->Sleeping());
    const std::size_t sent = car.drive->moves.size();
    EXPECT_FLOAT_EQ(car.drive->Last().footbrake, -1.0f);
    EXPECT_FLOAT_EQ(car.drive->Last().accel, 0.0f);

    Engine::DestroyImmediate(&wall);
    PhysicsSteps(5);
    EXPECT_FALSE(car.box->Hit());
    EXPECT_TRUE(car.lane->Sleeping()) << "a sleeping car looks again only every 76th step";
    EXPECT_EQ(car.drive->moves.size(), sent) << "asleep, it sends nothing more";
    PhysicsSteps(76);
    EXPECT_FALSE(car.lane->Sleeping());
    EXPECT_FLOAT_EQ(car.drive->Last().accel, 0.8f);
}

TEST_F(LaneFollowingTest, StopsBeforeACrossingItMayNotEnterAndGoesWhenItIsFree) {
    AICarRig& blocker = Car(0.0f, "OnCross");
    blocker.seeker->Connect(*cross.firstRoadSegment, crossEast);
    AICarRig& car = Car(199.5f);
    PhysicsSteps(1);
    ASSERT_EQ(crossEast.VehicleCount, 1);
    EXPECT_FLOAT_EQ(car.seeker->GetNextTresholdSpeed(car.lane->expectedSpeed), 0.0f);
    EXPECT_TRUE(car.lane->Sleeping());
    EXPECT_FLOAT_EQ(car.drive->Last().footbrake, -1.0f);

    blocker.modes->SetMode(AIVehicleMode::Target);  // its seeker is off: the crossing is free
    ASSERT_EQ(crossEast.VehicleCount, 0);
    PhysicsSteps(76);
    EXPECT_FALSE(car.lane->Sleeping());
    EXPECT_FLOAT_EQ(car.drive->Last().accel, 0.8f);
}

TEST_F(LaneFollowingTest, AlignedOnTheLaneItDrivesStraightAndSteersBackWhenPushedOff) {
    AICarRig& car = Car(50.0f);
    car.SetSpeed(10.0f);
    PhysicsSteps(1);
    EXPECT_TRUE(car.lane->DrivingStraight());
    EXPECT_FLOAT_EQ(car.drive->Last().steering, 0.0f);

    // Pushed 1.2 m to the right of the lane: straight mode ends and the car steers left.
    car.car->Transform().SetPosition(car.car->Transform().Position() + glm::vec3(1.2f, 0.0f, 0.0f));
    car.SetSpeed(10.0f);
    PhysicsSteps(7);
    EXPECT_FALSE(car.lane->DrivingStraight());
    EXPECT_GE(car.drive->oldRotationUpdates, 1);
    EXPECT_LT(car.drive->Last().steering, 0.0f);
}

}  // namespace
}  // namespace App::Vehicles

/*
 * Checks how TargettingVehicleController steers, brakes and backs up on its way to a target. One
 * fixture calls its rules directly with made-up ray readings; the other puts a whole AI car on a
 * lane in Target mode, runs physics steps and reads the last command given to its drive. In those
 * commands a negative footbrake brakes and a negative accel backs up. A standing car renews its
 * rays only at intervals, so a test that adds a wall lets time pass before it looks.
 */
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "foundation/classification/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/tests/fixtures/AICarRig.h"

namespace App::Vehicles {
namespace {

using Testing::AICarRig;

// A ray that hit something at this distance in metres; a default reading is a miss.
NavigationRayReading At(float distance) { return {true, distance}; }

// The escape rules alone, on a driver that is never created.
class TargetingRulesTest : public Engine::EngineTest {
protected:
    TargetingRulesTest() {
        auto* holder = Engine::GameObject::Create("Rules");
        // On an inactive object the component never starts, so the rules run without a car, a
        // drive or a target.
        holder->SetActive(false);
        driver = holder->AddComponent<TargettingVehicleController>();
    }
    TargettingVehicleController* driver = nullptr;
};

TEST_F(TargetingRulesTest, ForwardSteeringEscapesToTheFreeSideAndFollowsTheAngleOtherwise) {
    const NavigationRayReading miss;
    // With no escape, steering is the angle divided by 30 and held to -1..1: -15 gives -0.5, 6
    // gives 0.2 and 50 gives 1. Negative is left. The escape value is the side being taken, and
    // can be a full 1 while the steering is a gentler 0.6.
    struct Case {
        const char* what;
        NavigationRayReadings rays;  // middle, left0, left1, right0, right1
        float angle, speed;
        float steering, escape;
        bool slowDown;
    } cases[] = {
        {"nothing hit, target 15 left", {}, -15.0f, 5.0f, -0.5f, 0.0f, false},
        {"nothing hit, target far right", {}, 50.0f, 5.0f, 1.0f, 0.0f, false},
        {"ahead, sides free, target right", {At(2.0f), miss, miss, miss, miss}, 10.0f, 5.0f, 1.0f, 1.0f, false},
        {"ahead, right touched, target right", {At(2.0f), miss, miss, At(3.0f), miss}, 10.0f, 5.0f, -1.0f, -1.0f, false},
        {"ahead, right far, left near, target left",
         {At(2.0f), At(1.0f), miss, At(5.0f), miss}, -30.0f, 5.0f, 1.0f, 1.0f, false},
        {"trapped, right roomier", {At(1.0f), At(1.0f), At(1.0f), At(1.5f), At(1.5f)}, 0.0f, 5.0f, 1.0f, 1.0f, false},
        {"trapped within 0.8 m, fast", {At(0.7f), At(0.7f), At(0.7f), At(0.7f), At(0.7f)}, 0.0f, 8.0f, 0.0f, 0.0f, true},
        {"trapped within 0.8 m, slow", {At(0.7f), At(0.7f), At(0.7f), At(0.7f), At(0.7f)}, 0.0f, 5.0f, 0.0f, 0.0f, false},
        {"left side near", {miss, At(1.0f), miss, miss, miss}, 0.0f, 5.0f, 1.0f, 1.0f, false},
        {"left outer ray far", {miss, miss, At(2.0f), miss, miss}, 0.0f, 5.0f, 0.6f, 1.0f, false},
        {"right side near", {miss, miss, miss, At(1.0f), miss}, 0.0f, 5.0f, -1.0f, -1.0f, false},
        {"right outer ray far", {miss, miss, miss, miss, At(2.0f)}, 0.0f, 5.0f, -0.6f, -1.0f, false},
        {"both sides walled, lane clear ahead", {miss, At(3.0f), At(3.0f), At(3.0f), At(3.0f)}, 6.0f, 5.0f, 0.2f, 0.0f, false},
    };
    for (const Case& c : cases) {
        // The driver remembers its escape side between calls, so without this empty reading one
        // case could decide the next.
        driver->ForwardSteering({}, 0.0f, 0.0f);  // forget the escape side of the last case
        const TargettingVehicleController::Steer steer = driver->ForwardSteering(c.rays, c.angle, c.speed);
        EXPECT_NEAR(steer.steering, c.steering, 1e-4f) << c.what;
        EXPECT_FLOAT_EQ(driver->EscapeDirection(), c.escape) << c.what;
        // Slowing down needs both a tight trap and speed: at 0.7 m on all rays it is asked for at
        // 8 but not at 5.
        EXPECT_EQ(steer.slowDown, c.slowDown) << c.what;
    }
}

TEST_F(TargetingRulesTest, AnEscapeKeepsItsSideWhileThatSideStaysFree) {
    const NavigationRayReadings ahead{At(2.0f), {}, {}, {}, {}};
    EXPECT_FLOAT_EQ(driver->ForwardSteering(ahead, 10.0f, 5.0f).steering, 1.0f);
    // Keeping the side stops the car from swinging left and right in front of an obstacle whenever
    // the angle to the target changes sign.
    EXPECT_FLOAT_EQ(driver->ForwardSteering(ahead, -10.0f, 5.0f).steering, 1.0f) << "target now left: still right";
    // The right side closes: it turns to the target's side.
    const NavigationRayReadings rightClosed{At(2.0f), {}, {}, At(2.0f), {}};
    // A hit at 2 m on the inner right ray ends the right-hand escape; the left is free and the
    // target lies there, so the steering flips to -1.
    EXPECT_FLOAT_EQ(driver->ForwardSteering(rightClosed, -10.0f, 5.0f).steering, -1.0f);
    EXPECT_FLOAT_EQ(driver->EscapeDirection(), -1.0f);
}

TEST_F(TargetingRulesTest, TargetSpeedIsSlowInSharpTurnsAndForRoadTargets) {
    EXPECT_FLOAT_EQ(driver->TargetSpeed(0.0f), 14.0f);
    EXPECT_FLOAT_EQ(driver->TargetSpeed(40.0f), 6.0f);
    // A road point keeps the speed at 6 even straight ahead, where another target would allow 14.
    driver->SetTarget({0.0f, 0.0f, 10.0f}, TargetMode::RoadPoint, nullptr, nullptr);
    EXPECT_FLOAT_EQ(driver->TargetSpeed(0.0f), 6.0f);
}

// An AI car on a lane north, driving in Target mode to a point far ahead.
class TargetingDriverTest : public Testing::AICarTest {
protected:
    // The car starts 50 m along the lane and the goal lies 100 m further on, far enough not to be
    // reached during a test.
    TargetingDriverTest() : rig(north, 50.0f), goal(Engine::GameObject::Create("Goal")->Transform()) {
        goal.SetPosition({2.0f, 0.0f, 150.0f});
        rig.ActivateAsTraffic();
        rig.targeting->SetTarget(&goal);
        // The target is set before the mode, so the driver has somewhere to go from its first step
        // in Target mode.
        rig.modes->SetMode(AIVehicleMode::Target);
    }

    // A wall across the lane, `metres` from the car's front (positive) or back (negative) bumper.
    void Wall(float metres) {
        auto* wall = Engine::GameObject::Create("Wall");
        wall->SetLayer(Layers::Climbable);
        const float bumper = AICarRig::Length * 0.5f * (metres > 0.0f ? 1.0f : -1.0f);
        // Half the wall's depth of 0.5 m is added on the far side, so that its near face, not its
        // centre, is exactly the given distance from the bumper.
        const float halfThickness = metres > 0.0f ? 0.25f : -0.25f;
        wall->Transform().SetPosition(rig.car->Transform().Position() + glm::vec3(0.0f, 0.7f, bumper + metres + halfThickness));
        // Six metres wide, so it reaches 3 m to each side of the car and leaves no free side close
        // by.
        wall->AddComponent<Engine::BoxCollider>()->SetSize({6.0f, 3.0f, 0.5f});
    }

    AICarRig rig;
    Engine::Transform& goal;
};

TEST_F(TargetingDriverTest, BlockedAtAStandstillItBacksUpForTwoAndAHalfSeconds) {
    Wall(1.0f);
    // A standing car recasts its rays every 1.2 s.
    StepSeconds(1.3f);
    ASSERT_TRUE(rig.targeting->Reversing());
    // Backing up is a full negative accel with the handbrake released.
    EXPECT_FLOAT_EQ(rig.drive->Last().accel, -1.0f);
    EXPECT_FLOAT_EQ(rig.drive->Last().handbrake, 0.0f);

    rig.SetSpeed(-6.0f);  // backing up fast: coast with a light brake
    PhysicsSteps(1);
    EXPECT_FLOAT_EQ(rig.drive->Last().accel, 0.0f);
    EXPECT_FLOAT_EQ(rig.drive->Last().footbrake, -0.3f);

    // Stopped again, so that the footbrake seen below comes from the wall behind and not from the
    // speed of backing up.
    rig.SetSpeed(0.0f);
    Wall(-1.0f);  // now something behind too: it stops as soon as its back ray sees it
    StepSeconds(1.3f);
    EXPECT_FLOAT_EQ(rig.drive->Last().accel, 0.0f);
    EXPECT_FLOAT_EQ(rig.drive->Last().footbrake, -1.0f);

    // The first spell began within the first 1.3 s and lasts 2.5 s, so it is over by 3.8 s. The
    // clock now stands at 5.2 s, so a car still reversing has begun another spell.
    StepSeconds(2.6f);
    // The wall is still there: it starts backing up again, standing blocked.
    EXPECT_TRUE(rig.targeting->Reversing());
}

TEST_F(TargetingDriverTest, ReverseSteeringTurnsLeftOrStraightButNeverRight) {
    rig.targeting->reverseSteerPerMinute = 6000.0f;  // a change at nearly every step
    // Long enough for a single spell to last through all 200 steps, so the car does not go back to
    // driving forwards in between.
    rig.targeting->reverseDuration = 100.0f;
    Wall(1.0f);
    std::set<float> steerings;
    for (int i = 0; i < 200; ++i) {
        PhysicsSteps(1);
        steerings.insert(rig.targeting->ReverseSteering());
    }
    // Comparing the whole set demands that both values occur and that no other does, neither 1 nor
    // anything between.
    EXPECT_EQ(steerings, (std::set<float>{-1.0f, 0.0f}));
}

TEST_F(TargetingDriverTest, WithoutATargetOrHeldByTheSkidBrakeItBrakesFullyWithTheHandbrake) {
    rig.SetSpeed(3.0f);
    PhysicsSteps(2);
    EXPECT_FLOAT_EQ(rig.drive->Last().accel, 0.8f);
    EXPECT_FLOAT_EQ(rig.drive->Last().handbrake, 0.0f);

    // The brake is forced for one second: the first step shows full braking, and after 1.2 s the
    // handbrake is released again.
    rig.skidBrake->ForceBrake(1.0f);
    PhysicsSteps(1);
    EXPECT_FLOAT_EQ(rig.drive->Last().accel, 0.0f);
    EXPECT_FLOAT_EQ(rig.drive->Last().footbrake, -1.0f);
    EXPECT_FLOAT_EQ(rig.drive->Last().handbrake, 1.0f);

    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(rig.drive->Last().handbrake, 0.0f);
    // Without a target the driver gives the same command as under the skid brake, so the car stops
    // instead of rolling on.
    rig.targeting->ClearTarget();
    PhysicsSteps(1);
    EXPECT_FLOAT_EQ(rig.drive->Last().footbrake, -1.0f);
    EXPECT_FLOAT_EQ(rig.drive->Last().handbrake, 1.0f);
}

TEST_F(TargetingDriverTest, ATargetDestroyedOnTheWayStopsTheCarInsteadOfSendingItElsewhere) {
    rig.SetSpeed(3.0f);
    PhysicsSteps(2);
    ASSERT_FLOAT_EQ(rig.drive->Last().handbrake, 0.0f);
    // The driver was given the goal's transform, not a fixed point, so it must notice that the
    // object is gone instead of using its last position.
    Engine::DestroyImmediate(&goal.GameObject());
    PhysicsSteps(1);
    EXPECT_FALSE(rig.targeting->HasTarget());
    EXPECT_FLOAT_EQ(rig.drive->Last().footbrake, -1.0f);
    EXPECT_FLOAT_EQ(rig.drive->Last().handbrake, 1.0f);
}

TEST_F(TargetingDriverTest, OnlyARoadTargetTellsWhenTheCarIsBackNearItsLane) {
    int closeNotices = 0;
    rig.targeting->OnCloseToRoute.Add([&closeNotices] { ++closeNotices; });
    // Moving the goal is enough, as the driver follows its transform. It is now 3 m ahead of the
    // car, yet a target of this kind must give no notice.
    goal.SetPosition({2.0f, 0.0f, 53.0f});  // a job's target, right by the lane
    PhysicsSteps(20);
    EXPECT_EQ(closeNotices, 0);

    rig.targeting->SetTarget({2.0f, 0.0f, 62.0f}, TargetMode::RoadPoint, nullptr, nullptr);
    PhysicsSteps(1);
    EXPECT_EQ(closeNotices, 0) << "the point is 12 m away";
    // Only 2 m ahead of the car, against 12 m before, so this point counts as close.
    rig.targeting->SetTarget({2.0f, 0.0f, 52.0f}, TargetMode::RoadPoint, nullptr, nullptr);
    PhysicsSteps(1);
    EXPECT_GE(closeNotices, 1);
}

TEST_F(TargetingDriverTest, ARoadPointJustAheadKeepsRunningFiveMetresAheadOfTheCar) {
    // 6 m beside the lane, so that it is not yet back near it.
    rig.car->Transform().SetPosition({8.0f, 0.0f, 50.0f});
    rig.targeting->SetTarget({2.0f, 0.0f, 52.0f}, TargetMode::RoadPoint, nullptr, nullptr);
    // Sixteen steps are sure to include one refresh, whatever the counter stood at when the target
    // was set.
    PhysicsSteps(16);  // the road target is refreshed every 13th step
    EXPECT_EQ(rig.modes->Mode(), AIVehicleMode::Target);
    // The point began 2 m ahead, at z 52, and now lies at 50 + 5 = 55. Its x stays at 2, on the
    // lane, although the car stands at x 8.
    EXPECT_NEAR(rig.targeting->Target().z, 55.0f, 0.05f);
    EXPECT_NEAR(rig.targeting->Target().x, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace App::Vehicles

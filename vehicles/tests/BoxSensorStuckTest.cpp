/*
 * Checks how an AI car judges what blocks its lane: whether the obstacle will clear by itself, so
 * that the car waits, or will not, so that it detours. Some tests fill analysis results or feed
 * the stuck timers by hand; others put a parked car, a pedestrian, a wall or a car of several
 * parts ahead and let simulated time run through sleep, analysis and mode change. The fixture's
 * helpers build the cars and obstacles, and those that should be met must stand on the lane ahead
 * of the car.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/tests/fixtures/AICarRig.h"

namespace App::Vehicles {
namespace {

using Testing::AICarRig;

// AI cars on the lane north, and what may stand in their way.
class BoxSensorStuckTest : public Testing::AICarTest {
protected:
    // Held through unique_ptr, so that a reference handed out stays valid when a later car makes
    // the vector grow. The tag is set before the car goes live.
    AICarRig& Car(float along) {
        rigs.push_back(std::make_unique<AICarRig>(north, along));
        rigs.back()->car->SetTag(Tags::Vehicle);
        rigs.back()->ActivateAsTraffic();
        return *rigs.back();
    }

    // A car body on the Impact layer with a hub: parked (no driver) unless given one.
    Engine::GameObject& Vehicle(const glm::vec3& at, Engine::GameObject* driver = nullptr) {
        auto* vehicle = Engine::GameObject::Create("Vehicle");
        vehicle->SetTag(Tags::Vehicle);
        vehicle->SetLayer(Layers::Impact);
        vehicle->Transform().SetPosition(at);
        vehicle->AddComponent<Engine::BoxCollider>()->SetSize({1.8f, 1.4f, 4.0f});
        auto* hub = vehicle->AddComponent<VehicleComponents>();
        if (driver) hub->driver = &driver->Transform();
        return *vehicle;
    }

    // A pedestrian: its root tagged "Enemy", its body a ragdoll part on the Enemy layer.
    static Engine::GameObject& Pedestrian(const glm::vec3& at) {
        auto* human = Engine::GameObject::Create("Pedestrian");
        human->SetTag(Tags::Enemy);
        human->Transform().SetPosition(at);
        auto* body = Engine::GameObject::Create("Hips", &human->Transform());
        body->SetTag(Tags::RagdollPart);
        body->SetLayer(Layers::Enemy);
        body->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 1.8f, 0.4f});
        return *human;
    }

    glm::vec3 AheadOf(const AICarRig& rig, float metres) const {
        // A height of 0.7 m is half that of the 1.4 m car body made by Vehicle, whose underside is
        // then level with the car's origin.
        return rig.car->Transform().Position() + glm::vec3(0.0f, 0.7f, metres);
    }

    std::vector<std::unique_ptr<AICarRig>> rigs;
};

TEST_F(BoxSensorStuckTest, AnalysisJudgesWhatWillNotMoveAwayByItself) {
    AICarRig& self = Car(20.0f);
    AICarRig& stuckOther = Car(120.0f);
    AICarRig& holdingOther = Car(160.0f);
    auto* aiDriver = Engine::GameObject::Create("AIDriver");
    auto* player = Engine::GameObject::Create("PlayerDriver");
    player->SetTag(Tags::Player);
    // These stand off the lane and are put into results by hand below, so their positions play no
    // part in the verdicts.
    Engine::GameObject& parked = Vehicle({50, 0, 0});
    Engine::GameObject& driven = Vehicle({60, 0, 0}, aiDriver);
    Engine::GameObject& playerDriven = Vehicle({70, 0, 0}, player);
    auto* noHub = Engine::GameObject::Create("NoHub");
    stuckOther.hub->driver = &aiDriver->Transform();
    holdingOther.hub->driver = &aiDriver->Transform();
    // The first car pushed forward and back without moving; the second's own analysis holds `self`.
    stuckOther.stuckManager->UpdateStates(0.8f, 0.0f);
    StepSeconds(1.6f);
    // The reverse try has to last as well, so the same command is given again 1.6 s later, when
    // its time has run out.
    stuckOther.stuckManager->UpdateStates(-1.0f, 0.0f);
    StepSeconds(1.6f);
    stuckOther.stuckManager->UpdateStates(-1.0f, 0.0f);
    ASSERT_TRUE(stuckOther.stuckManager->Imobile());
    BoxAnalysisResult holdingSelf;
    holdingSelf.AddVehicle(self.car->Transform());
    // Raised by hand, without a real look, so that holdingOther counts as waiting for self. Two
    // cars waiting for each other would not get away, hence the verdict imobile.
    holdingOther.box->OnAnalysisDone.Raise(holdingSelf);

    struct Case {
        const char* what;
        Engine::Transform* vehicle;
        bool unknown;
        bool imobile;
    } cases[] = {
        {"parked car", &parked.Transform(), false, true},
        {"AI-driven car", &driven.Transform(), false, false},
        {"player's car", &playerDriven.Transform(), false, true},
        {"no hub", &noHub->Transform(), false, true},
        {"stuck AI car", &stuckOther.car->Transform(), false, true},
        {"AI car waiting for this one", &holdingOther.car->Transform(), false, true},
        {"unknown", nullptr, true, true},
    };
    for (const Case& c : cases) {
        BoxAnalysisResult result;
        if (c.vehicle) result.AddVehicle(*c.vehicle);
        if (c.unknown) result.MarkUnknown();
        EXPECT_EQ(result.HitImobileObstacle(self.car->Transform()), c.imobile) << c.what;
    }

    // A car that is gone since the analysis has made room; what else the box held still counts.
    Engine::GameObject& goneLater = Vehicle({80, 0, 0});
    BoxAnalysisResult withGone;
    withGone.AddVehicle(goneLater.Transform());
    withGone.AddVehicle(driven.Transform());
    Engine::DestroyImmediate(&goneLater);
    EXPECT_FALSE(withGone.HitImobileObstacle(self.car->Transform()));
    // Added to the same result, to check that a lost car does not hide one that follows it.
    withGone.AddVehicle(parked.Transform());
    EXPECT_TRUE(withGone.HitImobileObstacle(self.car->Transform()));

    BoxAnalysisResult full;
    for (Engine::GameObject* vehicle : {&parked, &driven, &playerDriven, noHub, aiDriver}) full.AddVehicle(vehicle->Transform());
    // A result keeps four vehicles, and they are added in list order, so aiDriver is the one left
    // out.
    EXPECT_EQ(full.VehicleCount(), 4);
    EXPECT_FALSE(full.HitVehicle(aiDriver->Transform())) << "a fifth is dropped";
}

TEST_F(BoxSensorStuckTest, ImobileNeedsForwardAndBackTriesWithoutMovingInBetween) {
    AICarRig& car = Car(50.0f);
    car.modes->SetEnabled(false);  // only the test feeds the timers
    VehicleStuckManager& stuck = *car.stuckManager;
    // The first argument is the throttle, the second the speed. This call starts the forward try.
    stuck.UpdateStates(0.8f, 0.1f);
    StepSeconds(1.6f);
    stuck.UpdateStates(0.8f, 0.1f);
    stuck.UpdateStates(-1.0f, 0.1f);
    // The forward try has lasted its 1.6 s by now, but the backward one has only just begun, and
    // both are needed.
    EXPECT_FALSE(stuck.Imobile());
    StepSeconds(1.6f);
    stuck.UpdateStates(-1.0f, 0.1f);
    EXPECT_TRUE(stuck.Imobile());

    stuck.UpdateStates(-1.0f, 0.5f);  // it moved
    EXPECT_FALSE(stuck.Imobile());
    // The movement wiped out both tries, so forward and reverse have to be run through again from
    // the start.
    stuck.UpdateStates(0.8f, 0.0f);
    StepSeconds(1.6f);
    stuck.UpdateStates(0.0f, 0.0f);  // no throttle: the run-out forward timer stays
    stuck.UpdateStates(-1.0f, 0.0f);
    StepSeconds(1.6f);
    stuck.UpdateStates(-1.0f, 0.0f);
    EXPECT_TRUE(stuck.Imobile());
}

TEST_F(BoxSensorStuckTest, BoxGrowsWithSpeedUpToItsFullSizeAt18) {
    AICarRig& car = Car(50.0f);
    Engine::Transform& scaled = *car.box->Transform().Parent();
    // With g as the growth, width is 1 + 0.5 g and length 1 + 1.5 g, while the height stays 1. At
    // a speed of 9, g is 9 / 18 = 0.5, which gives 1.25 and 1.75; from 18 on it stays at 1, which
    // gives 1.5 and 2.5.
    struct Case {
        float speed;
        glm::vec3 scale;
    } cases[] = {
        {0.2f, {1.025f, 1.0f, 1.075f}},  // standing: 0.05 of the growth
        {9.0f, {1.25f, 1.0f, 1.75f}},
        {18.0f, {1.5f, 1.0f, 2.5f}},
        {30.0f, {1.5f, 1.0f, 2.5f}},
    };
    for (const Case& c : cases) {
        car.SetSpeed(c.speed);
        PhysicsSteps(1);
        const glm::vec3 scale = scaled.LocalScale();
        EXPECT_NEAR(scale.x, c.scale.x, 1e-3f) << c.speed;
        EXPECT_NEAR(scale.y, c.scale.y, 1e-3f) << c.speed;
        EXPECT_NEAR(scale.z, c.scale.z, 1e-3f) << c.speed;
    }
}

TEST_F(BoxSensorStuckTest, AsleepBeforeAParkedCarForFiveSecondsItDetours) {
    AICarRig& car = Car(50.0f);
    // No driver is given, so the car ahead counts as parked and will not move away by itself.
    Vehicle(AheadOf(car, 6.0f));
    int imobileNotices = 0;
    car.stuckManager->OnImobileObstacle.Add([&imobileNotices] { ++imobileNotices; });
    PhysicsSteps(3);
    ASSERT_TRUE(car.lane->Sleeping());
    StepSeconds(4.0f);
    EXPECT_EQ(imobileNotices, 0) << "it waits 5 s first";
    // This brings the total to a little over 7 s, enough to take in the first look that comes
    // after the wait.
    StepSeconds(3.0f);
    EXPECT_EQ(imobileNotices, 1);
    EXPECT_EQ(car.modes->Mode(), AIVehicleMode::Target);
    EXPECT_EQ(car.targeting->TargetMode(), TargetMode::RoadPoint);
}

TEST_F(BoxSensorStuckTest, APedestrianOrAnAIDrivenCarKeepsItWaitingWithoutADetour) {
    struct Case {
        const char* what;
        bool pedestrian;
    } cases[] = {{"pedestrian", true}, {"AI-driven car", false}};
    for (const Case& c : cases) {
        // The second car goes 100 m further on, as the first one stays on the lane until the test
        // ends.
        AICarRig& car = Car(rigs.empty() ? 30.0f : 130.0f);
        auto* driver = Engine::GameObject::Create("AIDriver");
        Engine::GameObject& obstacle = c.pedestrian ? Pedestrian(AheadOf(car, 4.0f)) : Vehicle(AheadOf(car, 6.0f), driver);
        int imobileNotices = 0;
        car.stuckManager->OnImobileObstacle.Add([&imobileNotices] { ++imobileNotices; });
        // Twelve seconds is more than twice the 5 s wait, so a detour would have had time to
        // begin.
        StepSeconds(12.0f);
        EXPECT_TRUE(car.lane->Sleeping()) << c.what;
        EXPECT_EQ(imobileNotices, 0) << c.what;
        EXPECT_EQ(car.modes->Mode(), AIVehicleMode::Common) << c.what;
        Engine::DestroyImmediate(&obstacle);
    }
}

TEST_F(BoxSensorStuckTest, AWallInTheBoxIsUnknownAndImobile) {
    AICarRig& car = Car(50.0f);
    auto* wall = Engine::GameObject::Create("Wall");
    // On this layer and without a tag, the wall is neither vehicle nor pedestrian to the analysis,
    // which marks it unknown; unknown counts as imobile, so the car detours.
    wall->SetLayer(Layers::Climbable);
    wall->Transform().SetPosition(AheadOf(car, 5.0f));
    wall->AddComponent<Engine::BoxCollider>()->SetSize({4.0f, 3.0f, 0.5f});
    std::vector<BoxAnalysisResult> results;
    car.box->OnAnalysisDone.Add([&results](const BoxAnalysisResult& result) { results.push_back(result); });
    // Asleep, the car looks again every 76th physics step: the first look 5 s after falling asleep is at 6.1 s.
    StepSeconds(8.0f);
    ASSERT_EQ(results.size(), 1u) << "one analysis per sleep";
    EXPECT_TRUE(results[0].HitUnknown());
    EXPECT_EQ(results[0].VehicleCount(), 0);
    EXPECT_EQ(car.modes->Mode(), AIVehicleMode::Target);
}

TEST_F(BoxSensorStuckTest, ACarOfManyPartsCountsOnceAndItsWheelTriggersAreNothingUnknown) {
    AICarRig& car = Car(50.0f);
    // A car ahead with an AI driver, made of two body pieces and a wheel's trigger, all on the Impact layer.
    auto* driver = Engine::GameObject::Create("AIDriver");
    Engine::GameObject& ahead = Vehicle(AheadOf(car, 6.0f), driver);
    // A second solid piece of the same car, with a tag of its own. Were pieces counted and not
    // cars, VehicleCount would be 2.
    auto* cabin = Engine::GameObject::Create("Cabin", &ahead.Transform());
    cabin->SetTag(Tags::VehicleCollider);
    cabin->SetLayer(Layers::Impact);
    cabin->Transform().SetLocalPosition({0.0f, 0.8f, 0.0f});
    cabin->AddComponent<Engine::BoxCollider>()->SetSize({1.6f, 0.6f, 2.0f});
    auto* tread = Engine::GameObject::Create("Wheel", &ahead.Transform());
    tread->SetLayer(Layers::Impact);
    tread->Transform().SetLocalPosition({0.0f, -0.3f, -1.4f});
    auto* treadCollider = tread->AddComponent<Engine::BoxCollider>();
    // Being a trigger, the wheel has to be passed over; the HitUnknown check below would fail if
    // this untagged box were taken for an obstacle.
    treadCollider->SetIsTrigger(true);
    treadCollider->SetSize({0.3f, 0.7f, 0.7f});
    std::vector<BoxAnalysisResult> results;
    car.box->OnAnalysisDone.Add([&results](const BoxAnalysisResult& result) { results.push_back(result); });
    StepSeconds(8.0f);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].HitUnknown());
    EXPECT_EQ(results[0].VehicleCount(), 1);
    EXPECT_EQ(car.modes->Mode(), AIVehicleMode::Common) << "it waits for the car ahead";
}

}  // namespace
}  // namespace App::Vehicles

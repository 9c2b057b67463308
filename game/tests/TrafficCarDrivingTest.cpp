/*
 * Drives AI road cars along one lane of a small road and checks lane keeping, speed, cornering and
 * getting past a stopped car. The fixture builds the city view, the road and its lane for each
 * test, and TrafficCar puts a sedan on the lane. The tests then step simulated time in short
 * slices and sample the car between them. Their loops also end on a game-time limit, so a stuck
 * car fails a check instead of hanging the run.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIs.h"
#include "game/templates/CarTemplates.h"
#include "game/templates/City.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadBuilder.h"
#include "vehicles/traffic/RoadSeeker.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/TrafficRoute.h"
#include "vehicles/traffic/VehiclesManager.h"
#include "vehicles/traffic/ai/AIVehicleModesHandler.h"
#include "vehicles/traffic/ai/CurveVehicleController.h"

namespace App {
namespace {

using Content::CityPlan;

// The city's ground with one lane of a real road car's own: north along the second road running north, then
// right at the crossing into the third road running east, through a short corner piece limited to 5 m/s.
class TrafficCarDrivingTest : public Engine::EngineTest {
protected:
    static constexpr float LaneOffset = 3.0f;

    TrafficCarDrivingTest() {
        Tags::DeclareAll();
        WhoIs::Initialize();
        Content::BuildCityView();
        Engine::GameObject::Create("Camera")->SetTag(Tags::MainCamera);
        Engine::GameObject::Create("VehiclesManager")->AddComponent<Vehicles::VehiclesManager>();
        const float x = CityPlan::RoadLine(1);
        const float z = CityPlan::RoadLine(2);
        const float y = -CityPlan::KerbHeight;
        // The points give 82 m north (z - 88 to z - 6), a corner 6 m by 6 m, about 8.5 m straight
        // across, and 42 m east.
        Vehicles::Road& road = Vehicles::RoadBuilder::BuildRoad(Engine::GameObject::Create("Roads")->Transform(), "Road",
                                                                {{x, y, z - 88.0f}, {x, y, z - 6.0f}, {x + 6.0f, y, z}, {x + 48.0f, y, z}},
                                                                10.0f);
        road.firstRoadSegment->nextSegment->maxSpeed = 5.0f;
        lane = &Vehicles::RoadBuilder::AddRoute(road, Vehicles::TrafficRoutePolarity::Positive, LaneOffset);
    }

    // A sedan on the lane at that route position, handed to the AI as traffic.
    Engine::GameObject& TrafficCar(float along) {
        // GetPosition also reports the segment that holds the position; Connect needs it, so the
        // distance must lie on the route.
        Vehicles::RoadSegment* segment = nullptr;
        const glm::vec3 at = lane->GetPosition(along, segment);
        Engine::GameObject* car = Engine::Instantiate(*Content::CarTemplate("Sedan"), at);
        auto* seeker = car->GetComponentInChildren<Vehicles::RoadSeeker>(true);
        seeker->Connect(*segment, *lane);
        auto* hub = car->GetComponent<Vehicles::VehicleComponents>();
        // Somebody sits at the wheel: a car nobody drives is braked to rest by its stopper.
        hub->driver = &Engine::GameObject::Create("Driver")->Transform();
        // Comes last: by now the car has a lane to follow and a driver.
        hub->vehicleModesHandler->SetMode(Vehicles::VehicleMode::AI);
        return *car;
    }

    // Sideways distance of the car from the lane centre on its seeker's segment.
    static float LaneOffsetOf(Engine::GameObject& car) {
        // The value is signed by side, so callers take its absolute value.
        auto* seeker = car.GetComponentInChildren<Vehicles::RoadSeeker>(true);
        return seeker->GetSegmentRemainDistance().x;
    }

    Vehicles::TrafficRoute* lane = nullptr;
};

TEST_F(TrafficCarDrivingTest, ARoadCarFollowsItsLaneAtTheLimitAndTakesTheCorner) {
    Engine::GameObject& car = TrafficCar(5.0f);
    auto* body = car.GetComponent<Engine::Rigidbody>();
    auto* seeker = car.GetComponentInChildren<Vehicles::RoadSeeker>(true);
    // Checks that the AI mode switched the lane controller on; without it the drive below would
    // prove nothing.
    ASSERT_TRUE(car.GetComponentInChildren<Vehicles::CurveVehicleController>(true)->Enabled());

    float worstOffset = 0.0f;
    float topSpeed = 0.0f;
    // About 77 m remain (82 - 5), some 5.5 s at 14 m/s, so 30 s leaves ample time to speed up.
    while (seeker->RoadSegment() == lane->GetBeginSegment() && Engine::Time::GameTime() < 30.0f) {
        StepSeconds(0.5f);
        // Asked again because the step may have carried the car into the corner, where the offset
        // refers to another segment.
        if (seeker->RoadSegment() == lane->GetBeginSegment())
            worstOffset = std::max(worstOffset, std::abs(LaneOffsetOf(car)));
        topSpeed = std::max(topSpeed, glm::length(body->Velocity()));
    }
    // Tells reaching the corner apart from running out of time.
    ASSERT_NE(seeker->RoadSegment(), lane->GetBeginSegment()) << "it reached the corner";
    EXPECT_LT(worstOffset, 1.0f) << "it keeps to its lane";
    EXPECT_GT(topSpeed, 12.0f) << "it drives at about the limit of 14 m/s";
    EXPECT_LT(topSpeed, 15.5f);

    StepSeconds(10.0f);
    // The corner ends 6 m past the road line, so 15 m means the car is well into the eastbound
    // piece.
    EXPECT_GT(car.Transform().Position().x, CityPlan::RoadLine(1) + 15.0f) << "it turned east";
    EXPECT_LT(std::abs(LaneOffsetOf(car)), 1.5f) << "and is back on its lane";
    // A dot product above 0.95 means a heading within about 18 degrees of east.
    EXPECT_GT(glm::dot(car.Transform().Forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.95f);
}

TEST_F(TrafficCarDrivingTest, BehindThePlayersStoppedCarItWaitsThenDrivesAroundItAndRejoinsItsLane) {
    // The player's car stands on the lane, its driver at the wheel.
    Vehicles::RoadSegment* segment = nullptr;
    // It stands 40 m ahead of the sedan, which starts at 5 m, and both are on the first, 82 m
    // piece.
    Engine::GameObject* parked = Engine::Instantiate(*Content::CarTemplate("Hatchback"), lane->GetPosition(45.0f, segment));
    auto* player = Engine::GameObject::Create("Player");
    player->SetTag(Tags::Player);
    parked->GetComponent<Vehicles::VehicleComponents>()->driver = &player->Transform();
    const float parkedZ = parked->Transform().Position().z;

    Engine::GameObject& car = TrafficCar(5.0f);
    auto* modes = car.GetComponentInChildren<Vehicles::AIVehicleModesHandler>(true);
    auto* lanes = car.GetComponentInChildren<Vehicles::CurveVehicleController>(true);
    bool slept = false;
    bool detoured = false;
    while (car.Transform().Position().z < parkedZ + 10.0f && Engine::Time::GameTime() < 60.0f) {
        StepSeconds(0.1f);
        // Both flags latch, since the car has left these states again by the end of a good run.
        slept |= lanes->Sleeping();
        detoured |= modes->Mode() == Vehicles::AIVehicleMode::Target;
        // Until the detour is seen, the sedan must stay 2 m short of the parked car's position.
        // Afterwards the limit moves to 98 m beyond it, which the loop, ending at 10 m, does not
        // reach.
        ASSERT_LT(car.Transform().Position().z, parkedZ - 2.0f + (detoured ? 100.0f : 0.0f)) << "it never rams it";
    }
    EXPECT_TRUE(slept) << "it stopped behind the car and fell asleep";
    EXPECT_TRUE(detoured);
    // The loop may also have ended at 60 s; this tells the two apart.
    EXPECT_GT(car.Transform().Position().z, parkedZ + 10.0f) << "it got past";
    StepSeconds(8.0f);
    EXPECT_EQ(modes->Mode(), Vehicles::AIVehicleMode::Common) << "back to lane following";
    EXPECT_LT(std::abs(LaneOffsetOf(car)), 1.5f);
}

}  // namespace
}  // namespace App

/*
 * Flies one airplane at a time straight from a traffic, with no manager, and reads its follower,
 * power and pose after a known time. MakeTraffic lays the path and adds the traffic; Fly runs it
 * with an airliner template and hands back the airplane. The player stands near the path, so that
 * an airplane at its end is kept and can still be examined.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/kits/spline/SplineFollower.h"
#include "platform/math/Mathf.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/airplane/ai/AirplaneAIController.h"
#include "special_vehicles/airplane/ai/FlybyAirTraffic.h"
#include "special_vehicles/airplane/ai/LoopAirTraffic.h"
#include "special_vehicles/tests/fixtures/AirTrafficScene.h"

namespace App::Vehicles::Airplane::AI {
namespace {

using Testing::FlightPoint;

// Fly-pasts along +X at 10 m height, flown by an airliner of 40 m/s, watched by the player from beside the
// middle of the path.
class AirplaneAIControllerTest : public Engine::EngineTest {
protected:
    static constexpr float FullSpeed = 40.0f;

    AirplaneAIControllerTest() {
        Tags::DeclareAll();
        Engine::GameObject* player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
        player->Transform().SetPosition({100.0f, 0.0f, 20.0f});
    }

    template <class Traffic = FlybyAirTraffic>
    Traffic& MakeTraffic(const std::vector<FlightPoint>& points, bool closed = false) {
        // The path is laid under the object before the traffic component is added, and Initalize
        // comes before any Run so that the end of the traffic is counted.
        Engine::GameObject* object = Engine::GameObject::Create("Traffic");
        Testing::MakeFlightPath(object->Transform(), points, closed);
        auto* traffic = object->AddComponent<Traffic>();
        traffic->Initalize([this](AirTraffic&) { ++finishedTraffics; });
        return *traffic;
    }

    // Relies on Run having made the airplane by the time it returns, since the result is
    // dereferenced at once.
    AirplaneAIController& Fly(AirTraffic& traffic, float speed = FullSpeed) {
        EXPECT_TRUE(traffic.Run(*Testing::AIAirplaneTemplate(speed)));
        return *traffic.Airplane();
    }

    // 200 m in a line, 5 s at full speed. All three points carry the same pitch and share, so the
    // expected values hold anywhere along the path.
    static std::vector<FlightPoint> Straight(float pitch, float speedShare) {
        return {{{0.0f, 10.0f, 0.0f}, pitch, speedShare},
                {{100.0f, 10.0f, 0.0f}, pitch, speedShare},
                {{200.0f, 10.0f, 0.0f}, pitch, speedShare}};
    }

    int finishedTraffics = 0;
};

TEST_F(AirplaneAIControllerTest, EachPointsSpeedShareScalesTheAuthoredSpeed) {
    struct Case {
        float share;
        float speed;
    };
    // A share of zero or less means full speed; 0.3 gives 0.3 * 40 = 12 m/s, and the throttle is
    // 12 / 40 = 0.3 because the maximum power stays at the authored 40.
    for (const Case& c : {Case{0.0f, FullSpeed}, Case{-0.5f, FullSpeed}, Case{0.3f, 0.3f * FullSpeed},
                          Case{1.0f, FullSpeed}}) {
        SCOPED_TRACE(c.share);
        AirTraffic& traffic = MakeTraffic(Straight(0.0f, c.share));
        AirplaneAIController& airplane = Fly(traffic);
        Step(3);
        EXPECT_NEAR(airplane.Follower()->Speed(), c.speed, 1e-4f);
        EXPECT_NEAR(airplane.ForwardSpeed(), c.speed, 1e-4f);
        EXPECT_NEAR(airplane.Throttle(), c.speed / FullSpeed, 1e-4f);
        EXPECT_FLOAT_EQ(airplane.MaxEnginePower(), FullSpeed);
        traffic.Stop(true);
    }
}

TEST_F(AirplaneAIControllerTest, ThePathTurnsTheAirplaneAndThePointsRaiseItsNose) {
    AirplaneAIController& airplane = Fly(MakeTraffic(Straight(-12.0f, 0.0f)));
    const glm::vec3 start = airplane.Transform().Position();
    EXPECT_NEAR(glm::distance(start, glm::vec3(0.0f, 10.0f, 0.0f)), 0.0f, 1e-3f) << "made at the path's start";
    StepSeconds(1.0f);
    const glm::vec3 euler = Engine::Mathf::EulerAngles(airplane.Transform().Rotation());
    // The angle may come back as 348; remainder brings it to -12, and a negative x angle is nose
    // up.
    EXPECT_NEAR(std::remainder(euler.x, 360.0f), -12.0f, 0.1f) << "nose up by the points' pitch";
    EXPECT_NEAR(euler.y, 90.0f, 0.5f) << "heading along the path, toward +X";
    EXPECT_NEAR(std::remainder(euler.z, 360.0f), 0.0f, 0.5f) << "no bank on a straight path";
    EXPECT_GT(airplane.Transform().Position().x, start.x + 30.0f);
}

TEST_F(AirplaneAIControllerTest, AnOpenPathEndsAndTheAirplaneWaitsAtItsEnd) {
    AirTraffic& traffic = MakeTraffic(Straight(0.0f, 0.0f));
    AirplaneAIController& airplane = Fly(traffic);
    // 4 s cover 160 m of the 200; two more pass the end, reached at 5 s.
    StepSeconds(4.0f);
    EXPECT_TRUE(airplane.IsActive());
    EXPECT_TRUE(traffic.IsRunning());
    StepSeconds(2.0f);
    EXPECT_FALSE(airplane.IsActive());
    EXPECT_FALSE(traffic.IsRunning()) << "the flight is over";
    EXPECT_EQ(airplane.Traffic(), nullptr);
    EXPECT_TRUE(airplane.IsFinished());
    EXPECT_NEAR(glm::distance(airplane.Transform().Position(), glm::vec3(200.0f, 10.0f, 0.0f)), 0.0f, 1e-2f);
    EXPECT_EQ(finishedTraffics, 0) << "the player is close: the airplane stays";
}

TEST_F(AirplaneAIControllerTest, ALoopPathNeverEndsByItself) {
    // 30 s at 40 m/s are 1200 m, about three laps of a square with 100 m sides.
    AirplaneAIController& airplane = Fly(MakeTraffic<LoopAirTraffic>(
        {{{0.0f, 50.0f, 0.0f}}, {{100.0f, 50.0f, 0.0f}}, {{100.0f, 50.0f, 100.0f}}, {{0.0f, 50.0f, 100.0f}}},
        true));
    StepSeconds(30.0f);
    EXPECT_TRUE(airplane.IsActive());
    EXPECT_FALSE(airplane.IsFinished());
    EXPECT_EQ(airplane.Follower()->EndBehaviour(), Engine::SplineEndBehaviour::Loop);
}

TEST_F(AirplaneAIControllerTest, APausedAirplaneStaysActiveWithNoPower) {
    AirplaneAIController& airplane = Fly(MakeTraffic(Straight(0.0f, 0.5f)));
    Step(2);
    airplane.Pause(true);
    const glm::vec3 at = airplane.Transform().Position();
    StepSeconds(1.0f);
    EXPECT_TRUE(airplane.IsActive()) << "its engine sound keeps playing";
    EXPECT_EQ(airplane.EnginePower(), 0.0f);
    EXPECT_EQ(airplane.ForwardSpeed(), 0.0f);
    EXPECT_EQ(airplane.Throttle(), 0.0f);
    EXPECT_EQ(airplane.Transform().Position(), at);
    airplane.Pause(false);
    StepSeconds(0.5f);
    // At half speed, 20 m/s, half a second brings about 10 m; asking for 5 m leaves room for the
    // restart.
    EXPECT_GT(airplane.Transform().Position().x, at.x + 5.0f);
}

TEST_F(AirplaneAIControllerTest, ATemplateWithoutSpeedReportsNoThrottle) {
    AirplaneAIController& airplane = Fly(MakeTraffic(Straight(0.0f, 0.5f)), 0.0f);
    // The throttle is speed over authored speed, which would divide by zero here, so it must read
    // 0 while the power still gives the follower's 30.
    airplane.Follower()->SetSpeed(30.0f);
    EXPECT_EQ(airplane.Throttle(), 0.0f);
    EXPECT_EQ(airplane.EnginePower(), 30.0f);
}

}  // namespace
}  // namespace App::Vehicles::Airplane::AI

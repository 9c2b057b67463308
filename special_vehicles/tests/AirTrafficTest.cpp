/*
 * Drives the air traffic manager frame by frame, moving the player and watching which traffic
 * holds an airplane. The constructor leaves the player outside the zone; Build hangs traffics
 * below the manager and Start switches it on. Each test then moves the player in, waits with
 * SecondsUntil and compares the seconds with the range of the manager's timers. Whatever must be
 * in place for the first choice, such as a validator, is set before Start.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/airplane/ai/AirTrafficManager.h"
#include "special_vehicles/airplane/ai/AirplaneAIController.h"
#include "special_vehicles/airplane/ai/FlybyAirTraffic.h"
#include "special_vehicles/airplane/ai/LoopAirTraffic.h"
#include "special_vehicles/tests/fixtures/AirTrafficScene.h"

namespace App::Vehicles::Airplane::AI {
namespace {

using Testing::FlightPoint;

// A straight 600 m line at 50 m height whose middle point lies above the origin; at 50 m/s it
// takes 12 s.
const std::vector<FlightPoint> FlyPast = {{{-300.0f, 50.0f, 0.0f}}, {{0.0f, 50.0f, 0.0f}}, {{300.0f, 50.0f, 0.0f}}};
const std::vector<FlightPoint> Circuit = {
    {{-60.0f, 40.0f, -60.0f}}, {{60.0f, 40.0f, -60.0f}}, {{60.0f, 40.0f, 60.0f}}, {{-60.0f, 40.0f, 60.0f}}};

// An airport at the origin whose zone reaches 1 km each way, a fly-past over it and, when asked, a circuit
// (a common traffic); the player starts outside the zone.
class AirTrafficTest : public Engine::EngineTest {
protected:
    static constexpr float Zone = 1000.0f;

    AirTrafficTest() {
        Tags::DeclareAll();
        player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
        PlayerAt({2000.0f, 0.0f, 0.0f});
        Testing::BuildAirTrafficServices();
        manager = Testing::MakeAirTrafficManager(Zone);
    }

    // The traffics below the manager; Start switches it on.
    void Build(bool withCircuit, float circuitDuration = 5.0f) {
        flyby = Testing::AddTraffic<FlybyAirTraffic>(manager->GameObject(), FlyPast);
        // Without a circuit the pointer stays null, which Flying accepts and reports as not
        // flying.
        if (!withCircuit) return;
        circuit = Testing::AddTraffic<LoopAirTraffic>(manager->GameObject(), Circuit, true);
        circuit->duration = circuitDuration;
    }
    void Start() { manager->GameObject().SetActive(true); }
    void Start(bool withCircuit, float circuitDuration = 5.0f) {
        Build(withCircuit, circuitDuration);
        Start();
    }

    void PlayerAt(const glm::vec3& at) { player->Transform().SetPosition(at); }

    // Steps until the condition holds, at most `seconds`; the seconds it took, or -1.
    float SecondsUntil(const std::function<bool()>& condition, float seconds) {
        // The condition is tested before each step, so one that already holds gives 0. The -1 of a
        // timeout lies below every lower bound used here, so a single EXPECT_GE also catches a
        // traffic that did not come. Callers allow a little more than the longest wait, as 10.5 s
        // for 10 s.
        for (float waited = 0.0f; waited <= seconds; waited += FrameDelta) {
            if (condition()) return waited;
            Step();
        }
        return -1.0f;
    }

    // Tells whether an airplane exists, not whether its flight goes on: a finished traffic keeps
    // its airplane while the player is near, so IsRunning can be false while this is true.
    static bool Flying(const AirTraffic* traffic) { return traffic && traffic->Airplane(); }

    Engine::GameObject* player = nullptr;
    AirTrafficManager* manager = nullptr;
    FlybyAirTraffic* flyby = nullptr;
    LoopAirTraffic* circuit = nullptr;
};

TEST_F(AirTrafficTest, TheFirstTrafficStartsFiveToTenSecondsAfterThePlayerEntersTheZone) {
    Start(false);
    // Longer than the longest first wait of 10 s, so a timer that ran without the player would
    // have shown an airplane by now.
    StepSeconds(15.0f);
    EXPECT_FALSE(Flying(flyby)) << "nothing flies for a player outside the zone";

    PlayerAt({0.0f, 0.0f, 100.0f});
    const float waited = SecondsUntil([&] { return Flying(flyby); }, 10.5f);
    EXPECT_GE(waited, 5.0f - FrameDelta);
    EXPECT_LE(waited, 10.0f + 2 * FrameDelta);
    EXPECT_EQ(manager->ActiveTraffic(), flyby);
    EXPECT_TRUE(flyby->IsRunning());
}

TEST_F(AirTrafficTest, OneTrafficAtATimeAndTheNextComesWellAfterTheLastAirplaneIsGone) {
    Start(true);
    PlayerAt({0.0f, 0.0f, 100.0f});
    ASSERT_GE(SecondsUntil([&] { return Flying(circuit); }, 10.5f), 0.0f) << "a common traffic comes first";
    EXPECT_FALSE(Flying(flyby));

    // The circuit is over after 5 s but keeps circling while the player is near; nothing else starts.
    StepSeconds(70.0f);
    // 70 s outlast the longest pause of 60 s, so the fly-past would have started by now if the
    // circling airplane did not hold it back.
    EXPECT_FALSE(circuit->IsRunning());
    ASSERT_TRUE(Flying(circuit));
    EXPECT_FALSE(Flying(flyby));

    // Still inside the 1000 m zone but well over 200 m from the circuit, so it is distance and not
    // leaving the zone that removes the airplane.
    PlayerAt({800.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_FALSE(Flying(circuit)) << "removed once the player is 200 m away";
    EXPECT_EQ(manager->ActiveTraffic(), nullptr);
    PlayerAt({0.0f, 0.0f, 100.0f});
    const float waited = SecondsUntil([&] { return Flying(circuit) || Flying(flyby); }, 61.0f);
    EXPECT_GE(waited, 30.0f - FrameDelta);
    EXPECT_LE(waited, 60.0f + 2 * FrameDelta);
}

TEST_F(AirTrafficTest, ABlockedCommonTrafficLeavesTheSkyToTheFlyPast) {
    Testing::MakeBlocker({0.0f, 0.0f, 0.0f});
    Build(true);
    // The circuit alone gets a validator over the blocker; the fly-past has none and stays free to
    // start.
    Testing::AddValidator(*circuit, {0.0f, 0.0f, 0.0f});
    Start();
    PlayerAt({0.0f, 0.0f, 100.0f});
    ASSERT_GE(SecondsUntil([&] { return Flying(flyby); }, 10.5f), 0.0f);
    EXPECT_FALSE(Flying(circuit)) << "a parked car in its box keeps it from starting";
}

TEST_F(AirTrafficTest, WithEveryTrafficBlockedTheManagerTriesAgainEveryFiveSeconds) {
    Engine::GameObject* blocker = Testing::MakeBlocker({0.0f, 0.0f, 0.0f});
    Build(true);
    Testing::AddValidator(*circuit, {0.0f, 0.0f, 0.0f});
    Testing::AddValidator(*flyby, {0.0f, 0.0f, 0.0f});
    Start();
    PlayerAt({0.0f, 0.0f, 100.0f});
    // The first try falls between 5 and 10 s, so after 12 s at least one has failed.
    StepSeconds(12.0f);
    EXPECT_FALSE(Flying(circuit) || Flying(flyby));
    EXPECT_EQ(manager->ActiveTraffic(), nullptr);

    Engine::DestroyImmediate(blocker);
    const float waited = SecondsUntil([&] { return Flying(circuit); }, 5.5f);
    EXPECT_GE(waited, 0.0f) << "retried within 5 s";
}

TEST_F(AirTrafficTest, LeavingTheZoneRemovesTheAirplaneAtOnceAndReEnteringWaitsAgain) {
    Start(false);
    PlayerAt({0.0f, 0.0f, 100.0f});
    ASSERT_GE(SecondsUntil([&] { return Flying(flyby); }, 10.5f), 0.0f);
    // A Ref turns false once its airplane is destroyed, so it can be tested after the removal.
    Engine::Ref<AirplaneAIController> airplane = flyby->Airplane();
    StepSeconds(1.0f);

    // After one second of a 12 s flight the fly-past is not over, so it is the zone's edge that
    // ends it.
    PlayerAt({Zone + 10.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_FALSE(airplane) << "gone, though the player is still close to it";
    EXPECT_FALSE(flyby->IsRunning());
    EXPECT_EQ(manager->ActiveTraffic(), nullptr);

    PlayerAt({0.0f, 0.0f, 100.0f});
    EXPECT_GE(SecondsUntil([&] { return Flying(flyby); }, 10.5f), 5.0f - FrameDelta);
}

// A scheduler that finds no airplane in the catalogue gives the next traffic its turn, instead of leaving the
// zone empty until the player leaves and comes back.
TEST_F(AirTrafficTest, AnAirplaneMissingFromTheCatalogueLetsTheNextTrafficTryAgain) {
    manager->airplanes = {"NoSuchAirliner"};
    Start(false);
    PlayerAt({0.0f, 0.0f, 100.0f});
    StepSeconds(10.5f);
    EXPECT_TRUE(logs.Contains(
        Engine::LogLevel::Error,
        "AirTrafficManager 'AirTrafficManager' found no airplane 'NoSuchAirliner' in the catalogue."));
    EXPECT_EQ(manager->ActiveTraffic(), nullptr);

    manager->airplanes = {"AirlinerAI"};
    EXPECT_GE(SecondsUntil([&] { return Flying(flyby); }, 5.5f), 0.0f);
}

TEST_F(AirTrafficTest, AFlyPastFliesOnceAndWaitsForThePlayerToGoBeforeItIsRemoved) {
    Start(false);
    // About 112 m from the path's end, within the 200 m that keep a finished airplane in place.
    PlayerAt({300.0f, 0.0f, 100.0f});
    ASSERT_GE(SecondsUntil([&] { return Flying(flyby); }, 10.5f), 0.0f);
    Engine::Ref<AirplaneAIController> airplane = flyby->Airplane();
    StepSeconds(14.0f);
    EXPECT_FALSE(flyby->IsRunning()) << "600 m at 50 m/s";
    ASSERT_TRUE(airplane);
    EXPECT_NEAR(airplane->Transform().Position().x, 300.0f, 0.1f);

    // 600 m from the waiting airplane, yet inside the zone.
    PlayerAt({-300.0f, 0.0f, 100.0f});
    Step(2);
    EXPECT_FALSE(airplane);
}

TEST_F(AirTrafficTest, ACircuitOfNoDurationIsOverAtOnceButCirclesUntilThePlayerLeaves) {
    Build(true, 0.0f);
    // The fly-past is blocked so that the circuit alone can take the sky.
    Testing::AddValidator(*flyby, {0.0f, 0.0f, 0.0f});
    Testing::MakeBlocker({0.0f, 0.0f, 0.0f});
    Start();
    PlayerAt({0.0f, 0.0f, 100.0f});
    ASSERT_GE(SecondsUntil([&] { return Flying(circuit); }, 10.5f), 0.0f);
    Engine::Ref<AirplaneAIController> airplane = circuit->Airplane();
    Step(2);
    EXPECT_FALSE(circuit->IsRunning());
    EXPECT_TRUE(airplane->SetOrientation()) << "it looks along its circuit";
    const glm::vec3 at = airplane->Transform().Position();
    StepSeconds(20.0f);
    ASSERT_TRUE(airplane);
    EXPECT_GT(glm::distance(airplane->Transform().Position(), at), 1.0f);
    EXPECT_TRUE(airplane->IsActive());

    PlayerAt({700.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_FALSE(airplane);
}

}  // namespace
}  // namespace App::Vehicles::Airplane::AI

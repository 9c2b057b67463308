/*
 * Runs landings and take-offs at one gate and checks what becomes of the pedestrians they let out
 * or collect. The constructor fills the pool, MakeTraffic builds a flight from path points and two
 * terminal doors, and the tests run it with an airplane template, some of them moving the player
 * to change the outcome. Passengers are followed from both sides: through the pool's list of
 * spawned pedestrians and through the take-off's own list, which must be empty once the airplane
 * leaves or the flight is stopped.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/EnemyPooler.h"
#include "ai/HumanPooler.h"
#include "ai/HumanSpawner.h"
#include "ai/NavmeshWalker.h"
#include "ai/Resetor.h"
#include "ai/SpawnPoint.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "ai/tests/fixtures/WalkingNpcScene.h"
#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"
#include "player/PlayerModel.h"
#include "special_vehicles/airplane/ai/AirplaneAIController.h"
#include "special_vehicles/airplane/ai/LandingAirTraffic.h"
#include "special_vehicles/airplane/ai/TakeOffAirTraffic.h"
#include "special_vehicles/tests/fixtures/AirTrafficScene.h"

namespace App::Vehicles::Airplane::AI {
namespace {

using Testing::FlightPoint;

// Where the airliner stands at the gate: its landing ends there and its take-off starts there, on the square
// of walkable ground at the origin.
constexpr glm::vec3 Gate{10.0f, 0.0f, 0.0f};

// The humanoid scene with a pool of twelve pedestrians and the spawner that hands them out; the player starts
// 64 m from the gate.
class AirTrafficPassengersTest : public Engine::EngineTest {
protected:
    static constexpr int PooledPedestrians = 12;

    AirTrafficPassengersTest() {
        Testing::BuildWalkingNpcScene(world);
        Engine::GameObject* crowd = Engine::GameObject::Create("Pedestrians");
        for (int i = 0; i < PooledPedestrians; ++i) {
            App::AI::NavmeshWalker* walker = Testing::MakeWalkingNpc({0.0f, 0.0f, 0.0f});
            // Starts disabled, so finding it enabled after a landing shows that leaving the
            // airplane switched it on.
            walker->GameObject().AddComponent<App::AI::FreeWalkAIModule>()->SetEnabled(false);
            // The pooled item is the walker's components root: it carries the Resetor, and it is
            // what the tests move and measure.
            Engine::Transform& body = walker->ComponentsRoot();
            body.GameObject().AddComponent<App::AI::Resetor>();
            body.SetParent(&crowd->Transform());
        }
        // Nothing hands the pedestrians to the pooler one by one, so they are put under its object
        // before it is added.
        pool = crowd->AddComponent<App::AI::HumanPooler>();
        Engine::GameObject::Create("EnemyPooler")->AddComponent<App::AI::EnemyPooler>()->SetCivilPooler(pool);
        spawner = ServiceLocator::Get<App::AI::HumanSpawner>();
        player = &ServiceLocator::GetPlayerModel().Transform()->GameObject();
    }

    template <class Traffic>
    Traffic& MakeTraffic(const std::vector<FlightPoint>& points) {
        Engine::GameObject* object = Engine::GameObject::Create("Traffic");
        // Inactive until the path and the doors are in place, so that the traffic component does
        // not wake without them.
        object->SetActive(false);
        Testing::MakeFlightPath(object->Transform(), points);
        // Both doors are about 20.6 m from the gate, so passengers have some way to run before
        // they can board.
        for (const glm::vec3& door : {glm::vec3(-10.0f, 0.0f, 5.0f), glm::vec3(-10.0f, 0.0f, -5.0f)})
            Engine::GameObject::Create("TerminalDoor", &object->Transform())
                ->AddComponent<App::AI::SpawnPoint>()
                ->Transform()
                .SetPosition(door);
        auto* traffic = object->AddComponent<Traffic>();
        object->SetActive(true);
        traffic->Initalize([this](AirTraffic&) { ++finished; });
        return *traffic;
    }

    LandingAirTraffic& Landing() {
        // The path comes down from 30 m to the ground at the origin, then rolls the last 10 m to
        // the gate.
        return MakeTraffic<LandingAirTraffic>(
            {{{-150.0f, 30.0f, 0.0f}, -5.0f}, {{-60.0f, 5.0f, 0.0f}, -3.0f}, {{0.0f, 0.0f, 0.0f}}, {Gate}});
    }
    TakeOffAirTraffic& TakeOff() {
        // From the gate the path stays on the ground for 80 m, then climbs to 20 m.
        return MakeTraffic<TakeOffAirTraffic>({{Gate}, {{90.0f, 0.0f, 0.0f}}, {{200.0f, 20.0f, 0.0f}, -10.0f}});
    }

    void PlayerAt(const glm::vec3& at) { player->Transform().SetPosition(at); }
    static App::AI::NavmeshWalkerState WalkerState(const App::AI::Resetor& human) {
        return human.GetComponentInChildren<App::AI::NavmeshWalker>()->State();
    }
    std::vector<App::AI::Resetor*> OutOfThePool() const {
        std::vector<App::AI::Resetor*> out;
        pool->GetSpawned(out);
        return out;
    }

    App::AI::HumanPooler* pool = nullptr;
    App::AI::HumanSpawner* spawner = nullptr;
    Engine::GameObject* player = nullptr;
    int finished = 0;
};

TEST_F(AirTrafficPassengersTest, PassengersWalkOffALandedAirplaneWhenThePlayerIsNearEnough) {
    struct Case {
        float playerDistance;
        bool disembarks;
    };
    // The far case first: the near one leaves its passengers out of the pool.
    for (const Case& c : {Case{101.0f, false}, Case{99.9f, true}}) {
        SCOPED_TRACE(c.playerDistance);
        LandingAirTraffic& landing = Landing();
        ASSERT_TRUE(landing.Run(*Testing::AIAirplaneTemplate(50.0f)));
        // The player is moved after Run and the outcome still follows his new distance, so it is
        // measured later in the landing. The two cases lie just either side of 100 m.
        PlayerAt(Gate - glm::vec3(c.playerDistance, 0.0f, 0.0f));
        StepSeconds(4.5f);
        ASSERT_FALSE(landing.Airplane()->IsActive()) << "down at the gate";
        // A landing with nobody to let out is over once the airplane is down; otherwise it runs on
        // until the last passenger is out.
        EXPECT_EQ(landing.IsRunning(), c.disembarks);
        if (!c.disembarks) {
            EXPECT_TRUE(OutOfThePool().empty());
            // Ends the far landing before the loop builds the next one.
            landing.Stop(true);
            continue;
        }
        // Allows two seconds for each passenger and half a second to spare: a limit of 5 gives
        // 10.5 s.
        StepSeconds(2.0f * static_cast<float>(spawner->MaxHumanCount()) + 0.5f);
        EXPECT_FALSE(landing.IsRunning()) << "over after the last one";
        const std::vector<App::AI::Resetor*> passengers = OutOfThePool();
        // This can hold only while the pool of twelve is no smaller than MaxHumanCount.
        EXPECT_EQ(static_cast<int>(passengers.size()), spawner->MaxHumanCount());
        for (App::AI::Resetor* passenger : passengers) {
            EXPECT_LT(glm::distance(passenger->Transform().Position(), Gate), 30.0f) << "came off the airplane";
            EXPECT_TRUE(passenger->GetComponentInChildren<App::AI::FreeWalkAIModule>()->Enabled()) << "strolling off";
        }
        EXPECT_TRUE(landing.Airplane()) << "the player is still close";
    }
}

TEST_F(AirTrafficPassengersTest, WithThePlayerFarFromTheGateTheAirplaneTakesOffAtOnce) {
    // 80 m on both axes puts the player about 113 m from the gate.
    PlayerAt(Gate + glm::vec3(-80.0f, 0.0f, -80.0f));
    TakeOffAirTraffic& takeOff = TakeOff();
    ASSERT_TRUE(takeOff.Run(*Testing::AIAirplaneTemplate(50.0f)));
    StepSeconds(1.0f);
    // Being 20 m down the runway after one second leaves no room for a wait at the gate.
    EXPECT_GT(takeOff.Airplane()->Transform().Position().x, Gate.x + 20.0f);
    EXPECT_TRUE(OutOfThePool().empty());
}

TEST_F(AirTrafficPassengersTest, PassengersRunToTheWaitingAirplaneAndBoardItUntilItLeaves) {
    TakeOffAirTraffic& takeOff = TakeOff();
    ASSERT_TRUE(takeOff.Run(*Testing::AIAirplaneTemplate(50.0f)));
    AirplaneAIController& airplane = *takeOff.Airplane();
    // Integer division rounds down: a limit of 5 makes 2 passengers.
    const int expected = spawner->MaxHumanCount() / 2;

    // One second for each passenger and half a second over, so 2 passengers take 2.5 s and none is
    // left to send.
    StepSeconds(1.0f * static_cast<float>(expected) + 0.5f);
    EXPECT_EQ(takeOff.AgentsToSpawn(), 0);
    // Compared exactly, since an airplane that is held must not drift at all.
    EXPECT_EQ(airplane.Transform().Position(), Gate) << "held at the gate";
    EXPECT_EQ(airplane.Throttle(), 0.0f);
    ASSERT_FALSE(takeOff.Passengers().empty());
    EXPECT_LE(static_cast<int>(takeOff.Passengers().size()), expected);
    for (const Engine::Ref<App::AI::NavmeshWalker>& walker : takeOff.Passengers()) {
        // The command is checked together with its giver, so following on someone else's order
        // would not pass.
        EXPECT_TRUE(walker->CompareCommand(&takeOff, App::AI::NavmeshWalkerState::FollowTarget));
        EXPECT_EQ(walker->TargetTransform(), &airplane.Transform());
        EXPECT_EQ(walker->Speed(), App::AI::NavmeshWalkerSpeed::RunFast);
    }

    // One that has made it to the airplane gets on board: back in the pool.
    App::AI::NavmeshWalker* boarding = takeOff.Passengers().front().Get();
    // The Resetor is held on its own, because the walker drops off the take-off's list once it
    // boards.
    Engine::Ref<App::AI::Resetor> boarder = boarding->ComponentsRoot().GetComponent<App::AI::Resetor>();
    // 9 m from the airplane already counts as having reached it.
    boarding->ComponentsRoot().SetPosition(Gate + glm::vec3(0.0f, 0.0f, 9.0f));
    Step(2);
    EXPECT_NE(boarder->Transform().Parent(), nullptr) << "taken back into the pool";
    EXPECT_FALSE(boarder->GameObject().ActiveInHierarchy());

    // The wait is read from a default take-off, so the test follows that setting. The seconds
    // already spent are taken off, which ends half a second past it: with a wait of 20 s and 2
    // passengers, 2.5 s have run and 18 more make 20.5.
    StepSeconds(TakeOffAirTraffic().waitForPassengers - 1.0f * static_cast<float>(expected));
    EXPECT_TRUE(takeOff.Passengers().empty());
    // Passengers who missed the airplane remain out of the pool, but must stand still.
    for (App::AI::Resetor* leftBehind : OutOfThePool())
        EXPECT_EQ(WalkerState(*leftBehind), App::AI::NavmeshWalkerState::Stay);
    StepSeconds(1.0f);
    EXPECT_GT(airplane.Transform().Position().x, Gate.x + 10.0f) << "off down the runway";
}

// The airplane may vanish while passengers still run to it (the player left the zone): nobody keeps chasing it.
TEST_F(AirTrafficPassengersTest, StoppingABoardingLeavesNoPassengerRunningAfterTheAirplane) {
    TakeOffAirTraffic& takeOff = TakeOff();
    ASSERT_TRUE(takeOff.Run(*Testing::AIAirplaneTemplate(50.0f)));
    StepSeconds(2.0f);
    ASSERT_FALSE(takeOff.Passengers().empty());
    // Taken before the stop, as the take-off's own list is empty afterwards and could not show who
    // had been running.
    const std::vector<App::AI::Resetor*> running = OutOfThePool();

    takeOff.Stop(true);
    Step(2);
    EXPECT_EQ(takeOff.Airplane(), nullptr);
    EXPECT_TRUE(takeOff.Passengers().empty());
    for (App::AI::Resetor* passenger : running)
        EXPECT_EQ(WalkerState(*passenger), App::AI::NavmeshWalkerState::Stay);
    // Readiness is not expected right after the stop, so time runs on before it is checked.
    StepSeconds(25.0f);
    EXPECT_TRUE(takeOff.IsReady()) << "ready for the next flight";
}

// A spawner out of free pedestrians takes over the one farthest from the airplane, never one beside it.
TEST_F(AirTrafficPassengersTest, APedestrianTakenOverIsTheOneFarthestFromTheAirplane) {
    LandingAirTraffic& landing = Landing();
    ASSERT_TRUE(landing.Run(*Testing::AIAirplaneTemplate(50.0f)));
    StepSeconds(4.5f);
    const glm::vec3 at = landing.Airplane()->Transform().Position();
    std::vector<App::AI::Resetor*> candidates;
    for (float distance : {5.0f, 40.0f, 40.0f, 20.0f}) {
        // The size is read before the push, so the pool's items 0 to 3 are taken in turn.
        candidates.push_back(pool->AllItems()[candidates.size()]);
        candidates.back()->Transform().SetPosition(at + glm::vec3(distance, 0.0f, 0.0f));
    }
    EXPECT_EQ(landing.SelectBestHumanToSpawn(candidates), candidates[2]) << "the later of two equals";
    // An empty choice must give null, not a read past the end of the list.
    EXPECT_EQ(landing.SelectBestHumanToSpawn({}), nullptr);
}

}  // namespace
}  // namespace App::Vehicles::Airplane::AI

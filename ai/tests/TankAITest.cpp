/*
 * Tests the tank's controller and its state machine against a player who stands 30 m ahead unless
 * a test moves him. Some tests let the machine run and check which state it reaches; others stop
 * it and call Attack, Move or GetTargetPosition directly, so that one rule shows by itself.
 * BuildTank assembles the body, MakeTank also initialises and spawns it, and MakeHeldTank then
 * stops the machine. Firing is read from the shot counter of each gun.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/AIStateMachine.h"
#include "ai/tests/fixtures/WarVehicleScene.h"
#include "ai/war/TankAIController.h"
#include "ai/war/TankAIStateMachine.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/TankManager.h"
#include "special_vehicles/tank/TankController.h"
#include "vehicles/firetruck/TankTowerControl.h"

namespace App::AI {
namespace {

using Engine::Mathf;
using Testing::WarGun;
using Vehicles::Firetruck::TankTowerControl;

// The enemy tank's body as a spawner gets it: a hull with its agent, health, track drive and switch, a turret
// with the rockets and the minigun on it, and the eye above; initialised and spawned.
struct TestTank {
    TankAIController* ai = nullptr;
    TankTowerControl* tower = nullptr;
    // The guns are filled in just when the tank is built armed; the tests with unarmed tanks do
    // not read them.
    WarGun rockets;
    WarGun minigun;

    template <class State>
    bool In() const {
        return Testing::IsIn<State>(*ai);
    }
    Engine::Transform& Hull() const { return ai->Transform(); }
};

class TankAITest : public Engine::EngineTest {
protected:
    // At 30 m the player is within reach of both guns (70 m and 40 m), so a tank at the origin can
    // attack without driving first.
    Engine::GameObject& player = Testing::BuildWarVehicleScene(world, {0.0f, 0.0f, 30.0f});

    // The body before its spawner starts it: the test may still add to it.
    TestTank BuildTank(bool armed) {
        TestTank tank;
        Engine::GameObject* hull = Engine::GameObject::Create("Tank");
        hull->AddComponent<Health>();
        Testing::AddWarAgent(*hull);
        hull->AddComponent<Vehicles::Tank::TankController>()->SetEnabled(false);
        hull->AddComponent<SpecialVehicles::TankManager>();
        Engine::GameObject* turret = Engine::GameObject::Create("Tower", &hull->Transform());
        turret->Transform().SetLocalPosition({0.0f, 1.7f, 0.0f});
        tank.tower = turret->AddComponent<TankTowerControl>();
        tank.tower->horizontalSpeed = 90.0f;
        tank.tower->virtualTarget = &Engine::GameObject::Create("VirtualTarget", &hull->Transform())->Transform();
        // The two ranges average (70 + 40) / 2 = 55 m, the weapon range that the driving test
        // expects.
        if (armed) {
            tank.rockets = Testing::MakeWarGun(turret->Transform(), {-0.9f, 0.9f, 0.4f}, GunType::Rpg, 70.0f);
            tank.minigun = Testing::MakeWarGun(turret->Transform(), {0.7f, 0.9f, 0.6f}, GunType::Minigun, 40.0f);
        }
        tank.ai = hull->AddComponent<TankAIController>();
        Engine::GameObject* eye = Engine::GameObject::Create("RaycastPosition", &hull->Transform());
        eye->Transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
        tank.ai->raycastPosition = &eye->Transform();
        return tank;
    }

    // Initialize has to follow the building of the guns, since the weapon range is worked out from
    // those it finds on the body.
    TestTank MakeTank(const glm::vec3& at, bool armed = true) {
        TestTank tank = BuildTank(armed);
        tank.ai->Initialize();
        tank.ai->Spawn(at);
        return tank;
    }

    // A tank whose machine stands still, so that the test calls its body's steps itself.
    TestTank MakeHeldTank(const glm::vec3& at) {
        // The machine is stopped before its first frame, so it has fired nothing and the exact
        // counts of 0 or 1 come from the test's own Attack call.
        TestTank tank = MakeTank(at);
        tank.ai->StateMachine()->SetIsRunning(false);
        Step();
        return tank;
    }

    float DistanceToPlayer(const TestTank& tank) const {
        return glm::distance(tank.Hull().Position(), player.Transform().Position());
    }
};

TEST_F(TankAITest, DrivesIntoWeaponRangeThenStopsAndAttacks) {
    // The two start 100 m apart, well outside the 55 m range, so the tank has to drive at least
    // some 45 m before it may attack.
    player.Transform().SetPosition({0.0f, 0.0f, 50.0f});
    TestTank tank = MakeTank({0.0f, 0.0f, -50.0f});
    ASSERT_FLOAT_EQ(tank.ai->WeaponRange(), 55.0f);
    EXPECT_TRUE(tank.ai->StateMachine()->IsRunning());
    // The agent moves the hull but does not turn it; turning is left to the controller.
    EXPECT_FALSE(tank.ai->NavMeshAgent()->UpdateRotation());
    EXPECT_TRUE(tank.ai->GetComponent<SpecialVehicles::TankManager>()->Active);
    // 80 km/h on the agent.
    EXPECT_NEAR(tank.ai->NavMeshAgent()->Speed(), 80.0f / 3.6f, 1e-3f);

    Step(2);
    EXPECT_TRUE(tank.In<TankAIStateGoToWeaponRange>());
    // At about 22 m/s the tank could cover nearly 180 m in this time, so ending up within the band
    // below shows that it stopped by itself.
    StepSeconds(8.0f);
    EXPECT_TRUE(tank.In<TankAIStateAttack>());
    // It stops somewhere between three quarters of its range and its range.
    EXPECT_LE(DistanceToPlayer(tank), 55.0f + 2.0f);
    // Three quarters of 55 m is 41.25 m; with 2 m of slack on both ends the distance must lie
    // between 39.25 m and 57 m.
    EXPECT_GE(DistanceToPlayer(tank), 0.75f * 55.0f - 2.0f);
    EXPECT_TRUE(tank.ai->NavMeshAgent()->IsStopped());
    EXPECT_EQ(tank.tower->currentState, Vehicles::TankTowerState::Target);
    // Its hull has turned toward the player and its turret onto him, so the rockets reach him.
    EXPECT_GT(*tank.rockets.shots, 0);
}

TEST_F(TankAITest, TheGunsFireOnlyWithTheTurretWithinTenDegreesOfThePlayer) {
    struct Case {
        float turretYaw;
        bool fires;
    };
    // The player is straight ahead, so the turret's yaw is also its error. The cases lie one
    // degree on either side of the limit, to the left and to the right.
    for (const Case c : {Case{11.0f, false}, Case{-11.0f, false}, Case{9.0f, true}, Case{-9.0f, true}}) {
        SCOPED_TRACE(c.turretYaw);
        TestTank tank = MakeHeldTank({0.0f, 0.0f, 0.0f});
        tank.tower->Transform().SetLocalRotation(Mathf::Euler(0.0f, c.turretYaw, 0.0f));
        tank.ai->Attack(&player);
        EXPECT_EQ(*tank.rockets.shots, c.fires ? 1 : 0);
        EXPECT_EQ(*tank.minigun.shots, c.fires ? 1 : 0);
        // Removed at once, because the next case puts its tank on the same spot.
        Engine::DestroyImmediate(&tank.ai->GameObject());
    }
}

TEST_F(TankAITest, RocketsAimAtThePlayersFeetAndGunsOneMetreHigher) {
    TestTank tank = MakeHeldTank({0.0f, 0.0f, 0.0f});
    tank.ai->Attack(&player);
    const glm::vec3 feet = player.Transform().Position();
    for (const auto& [gun, aim] : {std::pair{&tank.rockets, feet}, std::pair{&tank.minigun, feet + glm::vec3(0, 1, 0)}}) {
        const Engine::Transform& swivel = gun->Swivel();
        // A dot product of 0.99999 allows about a quarter of a degree. Aims one metre apart in
        // height at 30 m differ by nearly two degrees, so a gun pointed at the other one's target
        // would fail.
        EXPECT_GT(glm::dot(swivel.Forward(), glm::normalize(aim - swivel.Position())), 0.99999f);
    }
}

TEST_F(TankAITest, AGunSwingsAtMostThirtyDegreesFromRestAndAGunOutOfReachHoldsFire) {
    // High above and 30 m ahead: the rockets (70 m) reach him but cannot point up at him; the minigun (40 m)
    // does not reach him at all.
    player.Transform().SetPosition({0.0f, 38.0f, 30.0f});
    TestTank tank = MakeHeldTank({0.0f, 0.0f, 0.0f});
    tank.ai->Attack(&player);
    // A gun held at its swing limit still fires; range silences it, the missing elevation does
    // not.
    EXPECT_EQ(*tank.rockets.shots, 1);
    EXPECT_NEAR(Mathf::Angle(glm::quat(1, 0, 0, 0), tank.rockets.Swivel().LocalRotation()), 30.0f, 0.01f);
    EXPECT_EQ(*tank.minigun.shots, 0);
}

TEST_F(TankAITest, TheTrackTurnInputIsTheHeadingStillToTurnAndTheSpeedIsOneWhileTheAgentMoves) {
    TestTank tank = MakeHeldTank({0.0f, 0.0f, 0.0f});
    // The agent stands: the hull turns but the tracks show no speed.
    tank.ai->Move(Mathf::Euler(0.0f, 30.0f, 0.0f) * glm::vec3(0.0f, 0.0f, 1.0f));
    // The input is the whole angle that was left before this call's turn, so it reads 30 although
    // the hull has already begun to move.
    EXPECT_NEAR(tank.ai->Rotation(), 30.0f, 1e-3f);
    EXPECT_EQ(tank.ai->Velocity(), 0.0f);
    EXPECT_GT(Mathf::EulerAngles(tank.Hull().Rotation()).y, 0.0f);
    // Back to rest, or the part already turned would be added to the next angle and it would not
    // read -45.
    tank.Hull().SetRotation(glm::quat(1, 0, 0, 0));
    tank.ai->Move(Mathf::Euler(0.0f, -45.0f, 0.0f) * glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(tank.ai->Rotation(), -45.0f, 1e-3f);

    tank.ai->NavMeshAgent()->SetDestination({0.0f, 0.0f, 20.0f});
    Step(10);
    // The speed of 1 depends on an agent that is really moving, so the test stops here if the path
    // has not started.
    ASSERT_NE(tank.ai->NavMeshAgent()->Velocity(), glm::vec3(0.0f));
    tank.ai->Move(tank.ai->NavMeshAgent()->Velocity());
    EXPECT_EQ(tank.ai->Velocity(), 1.0f);
    // Handed to the tracks and cleared with the frame.
    Step();
    EXPECT_EQ(tank.ai->Velocity(), 0.0f);
    EXPECT_EQ(tank.ai->Rotation(), 0.0f);
}

TEST_F(TankAITest, TheGoalIsTheReachableMeshPointNearThePlayer) {
    struct Case {
        const char* name;
        glm::vec3 playerAt;
        glm::vec3 goal;  // zero: none
    };
    const Case cases[] = {
        {"on the street", {10.0f, 0.0f, 30.0f}, {10.0f, 0.0f, 30.0f}},
        {"on a roof 8 m up: the street below him", {10.0f, 8.0f, 30.0f}, {10.0f, 0.0f, 30.0f}},
        {"on an island no path reaches: the near shore", {Testing::WarIslandAt, 0.0f, 0.0f},
         {Testing::WarMeshHalfSize, 0.0f, 0.0f}},
        {"far off the mesh", {150.0f, 0.0f, 150.0f}, glm::vec3(0.0f)},
    };
    // One held tank serves all the cases: it stays at the origin, so each path is judged from the
    // same start.
    TestTank tank = MakeHeldTank({0.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.Transform().SetPosition(c.playerAt);
        const glm::vec3 goal = tank.ai->GetTargetPosition();
        // The mesh's polygons round the corners a little.
        EXPECT_LT(glm::distance(glm::vec2(goal.x, goal.z), glm::vec2(c.goal.x, c.goal.z)), 3.0f);
        // Height is compared by itself because the roof and the street below share the same x and
        // z; a goal left on the roof would be 8 m off here.
        EXPECT_NEAR(goal.y, c.goal.y, 0.3f);
    }
}

TEST_F(TankAITest, WithoutAGoalWorthDrivingToTheTankStaysIdle) {
    // Two ways to have nothing to drive to: a player far off the mesh, who gives no goal, and one
    // 4 m away, whose goal is too near to be worth a move.
    for (const glm::vec3 playerAt : {glm::vec3(150.0f, 0.0f, 150.0f), glm::vec3(0.0f, 0.0f, 4.0f)}) {
        SCOPED_TRACE(playerAt.z);
        player.Transform().SetPosition(playerAt);
        TestTank tank = MakeTank({0.0f, 0.0f, 0.0f}, false);
        // Its eye out of sight reach (20 m unarmed), so that a player close by is not attacked and only the
        // goal rules are left.
        tank.ai->raycastPosition->SetLocalPosition({0.0f, 30.0f, 0.0f});
        // From 30 m up, even the player 4 m away is about 30.3 m from the eye, beyond the 20 m.
        Step(5);
        EXPECT_TRUE(tank.In<TankAIStateIdle>());
        EXPECT_TRUE(tank.ai->NavMeshAgent()->IsStopped());
        Engine::DestroyImmediate(&tank.ai->GameObject());
    }
}

TEST_F(TankAITest, ThePlayersDeathSendsAnAttackingTankIdleForGood) {
    TestTank tank = MakeTank({0.0f, 0.0f, 0.0f});
    Step(3);
    ASSERT_TRUE(tank.In<TankAIStateAttack>());
    player.GetComponent<Health>()->Kill(0);
    Step();
    EXPECT_EQ(tank.ai->GetTarget(), nullptr);
    EXPECT_TRUE(tank.In<TankAIStateIdle>());
    // Counted once the tank is idle, so the shots of the attack itself do not matter; half a
    // second later the number must be the same.
    const int shots = *tank.rockets.shots;
    Step(30);
    EXPECT_TRUE(tank.In<TankAIStateIdle>());
    EXPECT_EQ(*tank.rockets.shots, shots);
}

TEST_F(TankAITest, AtHealthZeroTheTankIsDeadForGood) {
    TestTank tank = MakeTank({0.0f, 0.0f, 0.0f});
    Step(3);
    tank.ai->GetComponent<Health>()->Kill(0);
    Step();
    EXPECT_TRUE(tank.In<TankAIStateDead>());
    EXPECT_TRUE(tank.ai->NavMeshAgent()->IsStopped());
    // The minigun would reach the player at 30 m, so an unchanged count is due to the tank's death
    // and not to range.
    const int shots = *tank.minigun.shots;
    Step(30);
    EXPECT_TRUE(tank.In<TankAIStateDead>());
    EXPECT_EQ(*tank.minigun.shots, shots);
}

// The mean covers each controller found, as in (30 + 50) / 2 = 40, and an empty one adds 0, as in
// (60 + 0) / 2 = 30. A mean of 0 falls back to 20 m.
TEST_F(TankAITest, TheWeaponRangeIsTheMeanOfItsWeaponsWithTwentyMetresForNone) {
    struct Case {
        const char* name;
        std::vector<float> ranges;  // one gun each
        bool emptySlot;             // one more controller without a weapon
        float expected;
    };
    const Case cases[] = {
        {"no weapon controllers", {}, false, 20.0f},
        {"no positive range", {0.0f, 0.0f}, false, 20.0f},
        {"two guns", {30.0f, 50.0f}, false, 40.0f},
        {"a controller without a weapon counts as 0", {60.0f}, true, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built unarmed so that the usual two guns do not enter the mean; the case's own guns are
        // added before Initialize, which reads them.
        TestTank tank = BuildTank(false);
        Engine::GameObject* body = &tank.ai->GameObject();
        for (float range : c.ranges) Testing::MakeWarGun(body->Transform(), glm::vec3(0.0f), GunType::Minigun, range);
        if (c.emptySlot) Engine::GameObject::Create("EmptyGun", &body->Transform())->AddComponent<Combat::WeaponController>();
        tank.ai->Initialize();
        EXPECT_FLOAT_EQ(tank.ai->WeaponRange(), c.expected);
        EXPECT_FLOAT_EQ(tank.ai->GetWeaponRange(), c.expected);
        Engine::DestroyImmediate(body);
    }
}

}  // namespace
}  // namespace App::AI

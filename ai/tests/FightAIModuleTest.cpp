/*
 * Checks how an NPC fights: the rhythm of its blows, walking up to the player, leaving him alone
 * when he is down, and pulling him out of a vehicle. A test places the player, on foot or seated,
 * then starts the fight module and steps frames until something happens or time runs out. The
 * module sits on the walker's own object, while the handle sensor and the drivers that open doors
 * sit on its components root.
 */
#include <optional>
#include <ostream>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/NavmeshWalker.h"
#include "ai/modules/fight/FightAIModule.h"
#include "ai/tests/fixtures/WalkingNpcScene.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "player/RagdollHelper.h"
#include "player/VehicleDrivers.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "special_vehicles/tests/fixtures/FixtureStreetVehicle.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleHandleSensor.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/tests/fixtures/FixtureCar.h"

namespace App::AI {
namespace {

// An NPC at the origin of the small mesh whose fight module the test switches on, and the player.
class FightAIModuleTest : public Engine::EngineTest {
protected:
    // The scene comes first: the player is looked up by tag in it, and the NPC needs its mesh to
    // stand on.
    FightAIModuleTest() {
        Testing::BuildWalkingNpcScene(world);
        player = Engine::FindWithTag(Tags::Player);
        walker = Testing::MakeWalkingNpc({0.0f, 0.0f, 0.0f});
        // What an NPC needs to open a vehicle's door.
        Engine::GameObject& body = walker->ComponentsRoot().GameObject();
        body.AddComponent<Vehicles::VehicleHandleSensor>();
        Player::VehicleDrivers::AddTo(body);
    }

    // The object is off while the module is added, so the level is set before the module is first
    // activated. The caller destroys the module if the same NPC is to start another fight.
    FightAIModule* StartFight(FightAILevel level) {
        Engine::GameObject& ai = walker->GameObject();
        ai.SetActive(false);
        auto* module = ai.AddComponent<FightAIModule>();
        module->SetFightAILevel(level);
        ai.SetActive(true);
        return module;
    }

    // Steps at 60 frames a second and asks after each step, so a limit of 3 s means at most 180
    // frames. The condition may also act on the scene, as the rolling vehicles below do. A time
    // shorter than one frame steps nothing and gives false.
    template <class Condition>
    bool StepUntil(Condition condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            Step();
            if (condition()) return true;
        }
        return false;
    }

    Engine::GameObject* player = nullptr;
    NavmeshWalker* walker = nullptr;
};

// Watched with the player out of reach, so that no combo stretches a burst.
TEST_F(FightAIModuleTest, BurstsAndPausesFollowTheFightersLevel) {
    struct Case {
        FightAILevel level;
        float pauseFrom, pauseTo, burstFrom, burstTo;
    };
    const Case cases[] = {{FightAILevel::Lame, 0.6f, 0.9f, 0.3f, 1.3f},
                          {FightAILevel::Gangster, 0.15f, 0.3f, 1.5f, 3.0f}};
    player->Transform().SetPosition({15.0f, 0.0f, 15.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        FightAIModule* module = StartFight(c.level);
        // Lengths are seen in whole frames, so they may be off by one, plus a millisecond for
        // rounding: a lame fighter's pause of 0.6 to 0.9 s passes from about 0.582 to 0.918 s.
        const float frame = 1.0f / 60.0f + 0.001f;
        int pauses = 0, bursts = 0;
        bool pausing = module->Pausing();
        float since = Engine::Time::GameTime();
        // 12 s hold enough rounds even at their longest: 0.9 + 1.3 = 2.2 s for the lame one gives
        // five, 0.3 + 3 = 3.3 s for the gangster gives three. A period still open at the end is
        // not counted.
        for (int i = 0; i < 60 * 12; ++i) {
            Step();
            if (module->Pausing() == pausing) continue;
            const float length = Engine::Time::GameTime() - since;
            // The first burst began before the watch.
            if (pausing || pauses > 0) {
                // The flag still holds the state that has just ended, so it picks that state's
                // range; it is brought up to date after the count.
                EXPECT_GE(length, (pausing ? c.pauseFrom : c.burstFrom) - frame);
                EXPECT_LE(length, (pausing ? c.pauseTo : c.burstTo) + frame);
            }
            (pausing ? pauses : bursts) += 1;
            pausing = module->Pausing();
            since = Engine::Time::GameTime();
        }
        EXPECT_GE(pauses, 2);
        EXPECT_GE(bursts, 2);
        // Removed at once, so that the next level starts with a fresh module and no two run on one
        // NPC.
        Engine::DestroyImmediate(module);
    }
}

TEST_F(FightAIModuleTest, TheNpcWalksUpAndHitsThePlayer) {
    player->Transform().SetPosition({0.0f, 0.0f, 6.0f});
    auto* health = player->GetComponent<Health>();
    // Compared with the health before the fight, so any loss counts, whatever the strength of the
    // blow.
    const float before = health->GetCurrentHealthNumeric();
    StartFight(FightAILevel::Gangster);
    EXPECT_TRUE(StepUntil([&] { return health->GetCurrentHealthNumeric() < before; }, 15.0f)) << "no blow landed";
}

TEST_F(FightAIModuleTest, ItStandsOverADownedPlayerWithoutHittingHim) {
    player->Transform().SetPosition({0.0f, 0.0f, 1.5f});
    auto* ragdoll = player->GetComponent<Player::RagdollHelper>();
    // Down before the fight starts, so no blow can land while he is still standing.
    ragdoll->SetRagdolled(true);
    auto* health = player->GetComponent<Health>();
    const float before = health->GetCurrentHealthNumeric();
    StartFight(FightAILevel::Gangster);
    // A gangster pauses for at most 0.3 s, so 2 s without a loss can't be just a pause between
    // bursts.
    StepSeconds(2.0f);
    EXPECT_EQ(walker->State(), NavmeshWalkerState::Stay);
    EXPECT_FLOAT_EQ(health->GetCurrentHealthNumeric(), before);
}

TEST_F(FightAIModuleTest, TheNpcPullsThePlayerOutOfAStandingCar) {
    Vehicles::VehicleComponents* car = Testing::MakeFixtureCar({6.0f, 0.0f, 6.0f});
    auto* playerDriver = player->GetComponent<Vehicles::CarDriver>();
    // Seats him at once: the assertion below holds with no frame stepped.
    playerDriver->RunDirectlySitting(*car);
    car->vehicleModesHandler->SetMode(Vehicles::VehicleMode::Player);
    ASSERT_TRUE(playerDriver->SittingInVehicle());
    auto* npcDriver = walker->ComponentsRoot().GameObject().GetComponent<Vehicles::CarDriver>();
    StartFight(FightAILevel::Lame);
    // The wait is timed from the first frame in which the NPC's driver could run, not from the
    // start of the fight, so the walk to the car doesn't count.
    ASSERT_TRUE(StepUntil([&] { return npcDriver->Runnable(true); }, 15.0f)) << "never reached the handle";
    const float atDoor = Engine::Time::GameTime();
    ASSERT_TRUE(StepUntil([&] { return npcDriver->Running(); }, 3.0f)) << "never opened the door";
    EXPECT_NEAR(Engine::Time::GameTime() - atDoor, FightAIModule::VehicleDoorDelay, 0.05f) << "waits at the door";
    EXPECT_TRUE(StepUntil([&] { return !playerDriver->SittingInVehicle(); }, 10.0f)) << "the player stayed in";
    // The driver's place holds the transform of a body, so it is compared with the NPC's
    // components root, not with the walker.
    EXPECT_NE(car->driver.Get(), &walker->ComponentsRoot()) << "the NPC does not get in";
}

TEST_F(FightAIModuleTest, ARollingCarIsNotOpened) {
    Vehicles::VehicleComponents* car = Testing::MakeFixtureCar({6.0f, 0.0f, 0.0f});
    auto* body = car->GetComponent<Engine::Rigidbody>();
    player->GetComponent<Vehicles::CarDriver>()->RunDirectlySitting(*car);
    car->vehicleModesHandler->SetMode(Vehicles::VehicleMode::Player);
    auto* npcDriver = walker->ComponentsRoot().GameObject().GetComponent<Vehicles::CarDriver>();
    StartFight(FightAILevel::Lame);
    // 4.3 km/h along the mesh.
    EXPECT_FALSE(StepUntil(
        [&] {
            // Set again after every frame, so that nothing slows the car below the limit: 1.2 m/s
            // is 4.32 km/h, and over 8 s it rolls up to 9.6 m.
            body->SetVelocity({0.0f, 0.0f, 1.2f});
            return npcDriver->Running();
        },
        8.0f));
}

struct PullOutCase {
    const char* name;
    VehicleType type;
    float metresPerSecond;  // along the vehicle's length
    // Empty when the vehicle must not be opened at all.
    std::optional<float> wait;
};
// GoogleTest finds this by the argument's type and prints the case's name instead of its bytes.
void PrintTo(const PullOutCase& c, std::ostream* out) { *out << c.name; }

class FightAIModulePullOutTest : public FightAIModuleTest, public testing::WithParamInterface<PullOutCase> {};

// How long the NPC waits at the handle before it pulls the player out, by the vehicle he sits on, and that it
// never opens one rolling at 4 km/h or faster. The wait is counted from the NPC's first frame at the handle.
TEST_P(FightAIModulePullOutTest, TheNpcWaitsAtTheHandleByVehicleAndNeverOpensARollingOne) {
    const PullOutCase& c = GetParam();
    // Everything but a car comes from the street vehicle helper and is put into the player's state
    // through its own modes helper.
    const bool street = c.type != VehicleType::Car;
    Vehicles::VehicleComponents* vehicle = street ? Testing::MakeStreetVehicle(c.type, {6.0f, 0.0f, 0.0f})
                                                  : Testing::MakeFixtureCar({6.0f, 0.0f, 0.0f});
    // A body carries several drivers, so the one for this type of vehicle is looked up, here for
    // the player and below for the NPC.
    auto* seat = Player::VehicleDrivers::FindOn(*player, c.type, Player::DriverLookup::Logged);
    seat->RunDirectlySitting(*vehicle);
    if (street)
        vehicle->streetVehicleModesHelper->SetPlayerState();
    else
        vehicle->vehicleModesHandler->SetMode(Vehicles::VehicleMode::Player);
    ASSERT_TRUE(seat->SittingInVehicle());
    auto* body = vehicle->GetComponent<Engine::Rigidbody>();
    auto* npcDriver =
        Player::VehicleDrivers::FindOn(walker->ComponentsRoot().GameObject(), c.type, Player::DriverLookup::Logged);
    StartFight(FightAILevel::Lame);

    std::optional<float> atHandle;
    const bool opened = StepUntil(
        [&] {
            if (c.metresPerSecond > 0.0f) body->SetVelocity({0.0f, 0.0f, c.metresPerSecond});
            // Kept from the first time only, so the wait isn't begun again if the driver stops
            // being runnable for a frame.
            if (!atHandle && npcDriver->Runnable(true)) atHandle = Engine::Time::GameTime();
            return npcDriver->Running();
        },
        12.0f);
    // Asked before the opening: a rolling vehicle left shut proves something only if the NPC got
    // to its handle.
    ASSERT_TRUE(atHandle) << "never reached the handle";
    ASSERT_EQ(opened, c.wait.has_value());
    if (c.wait) {
        // Three frames of tolerance, far less than the 0.4 s between the two waits in the table.
        EXPECT_NEAR(Engine::Time::GameTime() - *atHandle, *c.wait, 0.05f);
    }
}

// The rolling cases lie on either side of 4 km/h: 1 m/s is 3.6 km/h and is opened after the usual
// wait, 1.12 m/s is 4.03 km/h and is not. The names become part of the test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Vehicles, FightAIModulePullOutTest,
                         testing::Values(PullOutCase{"Bicycle", VehicleType::Bicycle, 0.0f, 0.4f},
                                         PullOutCase{"Skateboard", VehicleType::Skateboard, 0.0f, 0.4f},
                                         PullOutCase{"Gyroboard", VehicleType::Gyroboard, 0.0f, 0.4f},
                                         PullOutCase{"Car", VehicleType::Car, 0.0f, 0.8f},
                                         PullOutCase{"CarRollingUnder4Kmh", VehicleType::Car, 1.0f, 0.8f},
                                         PullOutCase{"BicycleRollingAt4Kmh", VehicleType::Bicycle, 1.12f, std::nullopt}),
                         [](const testing::TestParamInfo<PullOutCase>& info) { return info.param.name; });

}  // namespace
}  // namespace App::AI

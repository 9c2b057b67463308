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
    FightAIModuleTest() {
        Testing::BuildWalkingNpcScene(world);
        player = Engine::FindWithTag(Tags::Player);
        walker = Testing::MakeWalkingNpc({0.0f, 0.0f, 0.0f});
        // What an NPC needs to open a vehicle's door.
        Engine::GameObject& body = walker->ComponentsRoot().GameObject();
        body.AddComponent<Vehicles::VehicleHandleSensor>();
        Player::VehicleDrivers::AddTo(body);
    }

    FightAIModule* StartFight(FightAILevel level) {
        Engine::GameObject& ai = walker->GameObject();
        ai.SetActive(false);
        auto* module = ai.AddComponent<FightAIModule>();
        module->SetFightAILevel(level);
        ai.SetActive(true);
        return module;
    }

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
        const float frame = 1.0f / 60.0f + 0.001f;
        int pauses = 0, bursts = 0;
        bool pausing = module->Pausing();
        float since = Engine::Time::GameTime();
        for (int i = 0; i < 60 * 12; ++i) {
            Step();
            if (module->Pausing() == pausing) continue;
            const float length = Engine::Time::GameTime() - since;
            // The first burst began before the watch.
            if (pausing || pauses > 0) {
                EXPECT_GE(length, (pausing ? c.pauseFrom : c.burstFrom) - frame);
                EXPECT_LE(length, (pausing ? c.pauseTo : c.burstTo) + frame);
            }
            (pausing ? pauses : bursts) += 1;
            pausing = module->Pausing();
            since = Engine::Time::GameTime();
        }
        EXPECT_GE(pauses, 2);
        EXPECT_GE(bursts, 2);
        Engine::DestroyImmediate(module);
    }
}

TEST_F(FightAIModuleTest, TheNpcWalksUpAndHitsThePlayer) {
    player->Transform().SetPosition({0.0f, 0.0f, 6.0f});
    auto* health = player->GetComponent<Health>();
    const float before = health->GetCurrentHealthNumeric();
    StartFight(FightAILevel::Gangster);
    EXPECT_TRUE(StepUntil([&] { return health->GetCurrentHealthNumeric() < before; }, 15.0f)) << "no blow landed";
}

TEST_F(FightAIModuleTest, ItStandsOverADownedPlayerWithoutHittingHim) {
    player->Transform().SetPosition({0.0f, 0.0f, 1.5f});
    auto* ragdoll = player->GetComponent<Player::RagdollHelper>();
    ragdoll->SetRagdolled(true);
    auto* health = player->GetComponent<Health>();
    const float before = health->GetCurrentHealthNumeric();
    StartFight(FightAILevel::Gangster);
    StepSeconds(2.0f);
    EXPECT_EQ(walker->State(), NavmeshWalkerState::Stay);
    EXPECT_FLOAT_EQ(health->GetCurrentHealthNumeric(), before);
}

TEST_F(FightAIModuleTest, TheNpcPullsThePlayerOutOfAStandingCar) {
    Vehicles::VehicleComponents* car = Testing::MakeFixtureCar({6.0f, 0.0f, 6.0f});
    auto* playerDriver = player->GetComponent<Vehicles::CarDriver>();
    playerDriver->RunDirectlySitting(*car);
    car->vehicleModesHandler->SetMode(Vehicles::VehicleMode::Player);
    ASSERT_TRUE(playerDriver->SittingInVehicle());
    auto* npcDriver = walker->ComponentsRoot().GameObject().GetComponent<Vehicles::CarDriver>();
    StartFight(FightAILevel::Lame);
    ASSERT_TRUE(StepUntil([&] { return npcDriver->Runnable(true); }, 15.0f)) << "never reached the handle";
    const float atDoor = Engine::Time::GameTime();
    ASSERT_TRUE(StepUntil([&] { return npcDriver->Running(); }, 3.0f)) << "never opened the door";
    EXPECT_NEAR(Engine::Time::GameTime() - atDoor, FightAIModule::VehicleDoorDelay, 0.05f) << "waits at the door";
    EXPECT_TRUE(StepUntil([&] { return !playerDriver->SittingInVehicle(); }, 10.0f)) << "the player stayed in";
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
            body->SetVelocity({0.0f, 0.0f, 1.2f});
            return npcDriver->Running();
        },
        8.0f));
}

}  // namespace
}  // namespace App::AI

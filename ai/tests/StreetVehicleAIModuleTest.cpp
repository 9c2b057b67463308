/*
 * Follows a rider NPC on and off his bicycle. SeatRider builds the brain and the vehicle, mounts
 * him and switches the riding module on; each test then moves the player, hits the bicycle or
 * takes it away, and steps frames until the brain has reacted. The outcome is read from the
 * driver, which tells whether he is riding, and from which AI module is enabled afterwards.
 */
#include <functional>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/AITransitions.h"
#include "ai/modules/StreetVehicleAIModule.h"
#include "ai/modules/fight/FightAIModule.h"
#include "ai/modules/shooting/ShotAIModule.h"
#include "ai/tests/fixtures/BrainNpc.h"
#include "ai/tests/fixtures/WalkingNpcScene.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/testing/EngineTest.h"
#include "player/wanted/CrimeManager.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "special_vehicles/tests/fixtures/FixtureStreetVehicle.h"
#include "vehicles/VehicleComponents.h"

namespace App::AI {
namespace {

// An NPC seated on his own bicycle at the origin of the small mesh, as the pedestrian spawner places a rider,
// with the wanted level (one star from 10) and the player far away.
class StreetVehicleAIModuleTest : public Engine::EngineTest {
protected:
    // With no decay, a crime value set by a test holds for its whole run, so the stars cannot drop
    // while frames are stepped.
    StreetVehicleAIModuleTest() {
        crime = Engine::GameObject::Create("Crime")->AddComponent<Player::CrimeManager>();
        crime->criminalityTresholds = {10.0f, 1000.0f, 2000.0f, 3000.0f};
        crime->decreaseCriminalitySpeed = 0.0f;
        Testing::BuildWalkingNpcScene(world);
        player = Engine::FindWithTag(Tags::Player);
    }

    // The order matters: he sits down first, then the vehicle goes into its AI state, and the
    // module gets its vehicle before it is enabled, so that its first frame already has a bicycle
    // to work with.
    void SeatRider(AITemperament temperament, GunType gun) {
        Testing::BrainNpcSetup setup;
        setup.temperament = temperament;
        setup.gunType = gun;
        setup.sight = Testing::AllAroundSight();
        brain = Testing::MakeBrainNpc({0.0f, 0.0f, 0.0f}, setup);
        bicycle = Testing::MakeStreetVehicle(VehicleType::Bicycle, {0.0f, 0.0f, 1.0f});
        // Health is added and wired by hand here; the test that hits the bicycle works through
        // this pointer.
        bicycle->health = bicycle->GameObject().AddComponent<Health>();
        Step(2);
        rider = brain->GetComponent<StreetVehicleAIModule>();
        driver = brain->ComponentsRoot().GameObject().GetComponent<SpecialVehicles::BicycleDriver>();
        driver->RunDirectlySitting(*bicycle);
        bicycle->streetVehicleModesHelper->SetAIState();
        rider->myVehicle = bicycle;
        rider->SetEnabled(true);
        Step();
    }
    // Measured along world X from where the rider's body is at the moment of the call; the player
    // does not follow if he rides on.
    void PlacePlayerAhead(float distance) {
        player->Transform().SetPosition(brain->ComponentsRoot().Position() + glm::vec3(distance, 0.0f, 0.0f));
    }
    // Checks before each frame, so a condition that already holds costs no time, and once more
    // after the last one. At 60 frames per second, 5 s allows at most 300 frames.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !done(); ++frame) Step();
        return done();
    }

    Player::CrimeManager* crime = nullptr;
    Engine::GameObject* player = nullptr;
    AITransitions* brain = nullptr;
    StreetVehicleAIModule* rider = nullptr;
    SpecialVehicles::BicycleDriver* driver = nullptr;
    Vehicles::VehicleComponents* bicycle = nullptr;
};

TEST_F(StreetVehicleAIModuleTest, AnOfficerRidingAfterAWantedPlayerJumpsOffCloserThan17MetresAndShoots) {
    // 50 lies between the thresholds of 10 and 1000, which makes one star.
    crime->SetCrime(50.0f);
    SeatRider(AITemperament::Policeman, GunType::Pistol);
    // A little room on either side of 17 m: the seated body sways by a few millimetres.
    PlacePlayerAhead(17.3f);
    StepSeconds(1.0f);  // the perception's first look
    ASSERT_TRUE(driver->SittingInVehicle());
    EXPECT_TRUE(rider->Enabled()) << "beyond 17 m he rides on";

    PlacePlayerAhead(16.7f);
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 5.0f)) << "he never jumped off";
    // Leaving the bicycle and starting to shoot are separate steps, so the shot module gets its
    // own 2 s.
    EXPECT_TRUE(StepUntil([&] { return brain->GetComponent<ShotAIModule>()->Enabled(); }, 2.0f));
}

// Off the bicycle (a fall), its hit keeps him from it for 5 s: he walks to it, then stands it up and mounts.
TEST_F(StreetVehicleAIModuleTest, ARiderWaitsFiveSecondsAfterHisBicycleWasHitBeforeMountingItAgain) {
    SeatRider(AITemperament::Brave, GunType::Unknown);
    PlacePlayerAhead(30.0f);
    driver->Stop();
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 5.0f));
    // The hit comes once he is off, so the wait runs while he is on foot. After 4.5 s he must
    // still be waiting; the next 5 s cover the last half second, the walk and the mounting.
    bicycle->health->ApplyDamage(1.0f, DamageTypes::Punch, nullptr);
    StepSeconds(4.5f);
    EXPECT_FALSE(driver->Running()) << "too soon after the hit";
    EXPECT_TRUE(rider->Enabled());
    EXPECT_TRUE(StepUntil([&] { return driver->SittingInVehicle(); }, 5.0f)) << "back on after 5 s";
}

TEST_F(StreetVehicleAIModuleTest, ALostBicycleSendsTheRiderWalking) {
    SeatRider(AITemperament::Brave, GunType::Unknown);
    driver->Stop();
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 5.0f));
    // Switched off and not destroyed: the module's pointer stays valid, so it has to notice the
    // inactive object and hand over to walking.
    bicycle->GameObject().SetActive(false);  // its despawner took it
    Step(2);
    EXPECT_FALSE(rider->Enabled());
    EXPECT_TRUE(brain->GetComponent<FreeWalkAIModule>()->Enabled());
}

}  // namespace
}  // namespace App::AI

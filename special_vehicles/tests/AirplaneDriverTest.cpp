#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/input/InputUtils.h"
#include "foundation/services/MessageID.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "special_vehicles/tests/fixtures/AirplanePilotScene.h"

namespace App::SpecialVehicles {
namespace {

using Testing::FixtureAirplane;
using Testing::heard;
using AirplaneDriverTest = Testing::AirplanePilotScene;

// The entry is announced at once, the seat taken and the airplane switched on the next frame; leaving switches
// it off at once (engine off, momentum kept) and lets the character out at the handle the frame after.
TEST_F(AirplaneDriverTest, EntersAtOnceAndGetsOutAtTheHandleTheFrameAfterStop) {
    FixtureAirplane plane = Park({0.0f, 0.0f, 10.0f});
    driver->Run(false, false, false);
    ASSERT_TRUE(driver->Running());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].id, MessageID::Airplane::Enter);
    EXPECT_EQ(heard[0].vehicle, plane.hub);
    EXPECT_FALSE(plane.manager->IsActive()) << "seated only on the next frame";

    Step();
    EXPECT_TRUE(plane.manager->IsActive());
    EXPECT_EQ(plane.manager->Owner(), player);
    EXPECT_TRUE(plane.controller->IsActive());
    EXPECT_EQ(plane.hub->driver.Get(), &player->Transform());
    EXPECT_LT(glm::distance(player->Transform().Position(), plane.hub->sitPoint->Position()), 0.01f);
    EXPECT_TRUE(driver->Running());

    PushJoystick({0.0f, 1.0f});
    StepSeconds(2.0f);
    ASSERT_GT(plane.controller->EnginePower(), 0.0f);
    const float speed = plane.controller->ForwardSpeed();
    driver->Stop();
    EXPECT_FALSE(plane.manager->IsActive());
    EXPECT_EQ(plane.controller->EnginePower(), 0.0f);
    EXPECT_EQ(plane.controller->Throttle(), 0.0f);
    EXPECT_TRUE(driver->Running()) << "out only on the next frame";
    Step();
    EXPECT_FALSE(driver->Running());
    EXPECT_EQ(player->Transform().Parent(), nullptr);
    EXPECT_EQ(plane.hub->driver.Get(), nullptr);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].id, MessageID::Airplane::Leave);
    EXPECT_EQ(heard[1].vehicle, plane.hub);
    EXPECT_GT(glm::length(plane.body->Velocity()), 0.5f * speed) << "the airplane rolls on under physics alone";
    StepSeconds(0.5f);
    EXPECT_EQ(plane.controller->EnginePower(), 0.0f) << "nobody's stick moves it any more";
}

// Full throttle rolls it down the ground until the wings carry it; pulled back on the ground it backs up at
// 1 m/s, and pulled fully back the air brakes come on.
TEST_F(AirplaneDriverTest, TaxisTakesOffAndBacksUpWithTheStick) {
    FixtureAirplane plane = Park({0.0f, 0.0f, -90.0f});
    // Wings that carry it from about 45 m/s, as the game's airplanes have.
    plane.controller->m_Lift = 0.006f;
    Enter(plane);
    const float groundHeight = plane.root->Transform().Position().y;
    PushJoystick({0.0f, 1.0f});
    StepSeconds(2.0f);
    EXPECT_GT(plane.controller->ForwardSpeed(), 5.0f) << "taxiing";
    EXPECT_LT(plane.root->Transform().Position().y - groundHeight, 0.5f) << "still on its wheels";
    StepSeconds(3.0f);
    EXPECT_GT(plane.root->Transform().Position().y - groundHeight, 3.0f) << "airborne";
    EXPECT_GT(plane.controller->ForwardSpeed(), 40.0f);

    FixtureAirplane parked = Park({20.0f, 0.0f, 0.0f});
    ReleaseJoystick();
    driver->Stop();
    Step(2);
    player->Transform().SetPosition(parked.hub->handleTrigger->Position());
    StepSeconds(0.5f);
    Enter(parked);
    const float z = parked.root->Transform().Position().z;
    PushJoystick({0.0f, -0.5f});
    StepSeconds(1.0f);
    EXPECT_NEAR(parked.root->Transform().Position().z - z, -1.0f, 0.3f);
    EXPECT_FALSE(parked.controller->AirBrakes());
    PushJoystick({0.0f, -1.0f});
    StepSeconds(0.2f);
    EXPECT_TRUE(parked.controller->AirBrakes());
    EXPECT_EQ(parked.controller->Throttle(), 0.0f);
}

// Flown into a wall at speed, the airplane's own health pays for it.
TEST_F(AirplaneDriverTest, RammingAWallAtSpeedCostsTheAirplaneHealth) {
    FixtureAirplane plane = Park({-20.0f, 0.0f, -90.0f});
    auto* wall = Engine::GameObject::Create("Wall")->AddComponent<Engine::BoxCollider>();
    wall->SetSize({30.0f, 10.0f, 1.0f});
    wall->Transform().SetPosition({-20.0f, 5.0f, -25.0f});
    Enter(plane);
    PushJoystick({0.0f, 1.0f});
    const float full = plane.health->GetCurrentHealthNumeric();
    StepSeconds(4.0f);
    EXPECT_LT(plane.root->Transform().Position().z, -25.0f) << "stopped by the wall";
    EXPECT_LT(plane.health->GetCurrentHealthNumeric(), full);
}

// The reset button puts the flown airplane back at its spawn pose without repair; a parked one stays put.
TEST_F(AirplaneDriverTest, TheResetButtonMovesOnlyTheAirplaneBeingFlown) {
    // Its spawn pose taken 3 m up in the air: a reset of it would show.
    FixtureAirplane parked = Testing::MakeFixtureAirplane({30.0f, 3.0f, 0.0f});
    parked.controller->Initialize(false);
    StepSeconds(1.5f);
    FixtureAirplane plane = Park({0.0f, 0.0f, -50.0f});
    plane.controller->Initialize(false);
    const glm::vec3 spawn = plane.controller->SpawnPosition();
    Enter(plane);
    PushJoystick({0.0f, 1.0f});
    StepSeconds(2.0f);
    plane.health->ApplyDamage(50.0f, 0, nullptr);
    const float hurt = plane.health->GetCurrentHealthNumeric();
    ASSERT_GT(glm::distance(plane.root->Transform().Position(), spawn), 2.0f);
    const glm::vec3 parkedAt = parked.root->Transform().Position();
    Tap(InputUtils::AirplaneReset);
    EXPECT_LT(glm::distance(plane.root->Transform().Position(), spawn), 0.5f);
    EXPECT_FLOAT_EQ(plane.health->GetCurrentHealthNumeric(), hurt) << "no repair";
    EXPECT_LT(glm::distance(parked.root->Transform().Position(), parkedAt), 0.5f) << "the parked one stayed";
    EXPECT_GT(glm::distance(parked.root->Transform().Position(), parked.controller->SpawnPosition()), 2.0f);
}

// Kicked out (or reset), the character is let go without Stop: the airplane is switched off with him, and he can
// board again later.
TEST_F(AirplaneDriverTest, AKickOutSwitchesTheAirplaneOffAndAllowsANewEntry) {
    FixtureAirplane plane = Park({0.0f, 0.0f, 10.0f});
    Enter(plane);
    ASSERT_EQ(plane.hub->KickOffCurrentDriver(true, false), driver);
    EXPECT_FALSE(driver->Running());
    EXPECT_FALSE(plane.manager->IsActive());
    EXPECT_FALSE(plane.controller->IsActive());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].id, MessageID::Airplane::Leave);

    StepSeconds(1.5f);
    player->Transform().SetPosition(plane.hub->handleTrigger->Position());
    StepSeconds(0.5f);
    Enter(plane);
    Step(3);
    EXPECT_TRUE(driver->Running()) << "seated again, not let go at once";
    EXPECT_TRUE(plane.manager->IsActive());

    driver->ResetStates();
    EXPECT_FALSE(plane.manager->IsActive()) << "a reset lets the airplane go too";
}

// At a desktop the mouse banks and pitches: its movement per frame is taken per 1/50 s, so the same hand speed
// gives the same roll input at any frame rate.
TEST_F(AirplaneDriverTest, TheMouseBanksAlikeAtAnyFrameRate) {
    FixtureAirplane plane = Park({0.0f, 0.0f, 10.0f});
    Enter(plane);
    InputUtils::SetControlMode(ControlMode::keyboard);
    const float pixelsPerSecond = 150.0f;
    float rolls[2] = {};
    const float frameTimes[2] = {1.0f / 60.0f, 1.0f / 25.0f};
    for (int i = 0; i < 2; ++i) {
        for (int frame = 0; frame < 4; ++frame) {
            input.AddMouseDelta({pixelsPerSecond * frameTimes[i], 0.0f});
            world.Step(frameTimes[i]);
        }
        rolls[i] = plane.controller->RollInput();
    }
    EXPECT_NE(rolls[0], 0.0f);
    EXPECT_NEAR(rolls[0], rolls[1], 1e-4f);
}

}  // namespace
}  // namespace App::SpecialVehicles

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/tests/fixtures/FixtureTank.h"

namespace App::Vehicles::Tank {
namespace {

using App::Testing::FixtureTank;
using App::Testing::FixtureTankOptions;
using App::Testing::MakeFixtureTank;

constexpr float KmhPerMs = 3.6f;

class TankDriveTest : public Engine::EngineTest {
protected:
    TankDriveTest() {
        Tags::DeclareAll();
        auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::BoxCollider>();
        ground->SetSize({200.0f, 1.0f, 200.0f});
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
    }

    // One step of the drive with the tank moving at that forward speed (km/h) and no turn.
    static void DriveAt(FixtureTank& tank, float v, float kmh) {
        tank.body->SetVelocity(tank.root->Transform().Forward() * (kmh / KmhPerMs));
        tank.body->SetAngularVelocity(glm::vec3(0.0f));
        tank.controller->Move(v, 0.0f);
    }

    Engine::InputSystem& input = world.Module<Engine::InputSystem>();
};

// Without throttle the wheels brake below 5 km/h and roll free above; throttle stops adding torque past the
// speed limit of its direction, and in reverse the wheels' spin never fades the torque.
TEST_F(TankDriveTest, WheelTorquesFollowThrottleSpeedAndTheLimits) {
    FixtureTank tank = MakeFixtureTank({0.0f, 0.0f, 0.0f}, {.gravity = false});
    Step();
    struct Case {
        float v;
        float kmh;
        float motor;
        float brake;
    };
    const Case cases[] = {
        {0.0f, 4.9f, 0.0f, 500.0f},   {0.0f, 5.0f, 0.0f, 0.0f},    {0.0f, -4.0f, 0.0f, 500.0f},
        {1.0f, 40.0f, 1000.0f, 0.0f}, {1.0f, 81.0f, 0.0f, 0.0f},   {0.5f, 10.0f, 500.0f, 0.0f},
        {-1.0f, -10.0f, -1000.0f, 0.0f}, {-1.0f, -19.0f, -1000.0f, 0.0f}, {-1.0f, -21.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("v " + std::to_string(c.v) + " at " + std::to_string(c.kmh) + " km/h");
        DriveAt(tank, c.v, c.kmh);
        for (Engine::WheelCollider* wheel : tank.AllWheels()) {
            EXPECT_FLOAT_EQ(wheel->MotorTorque(), c.motor);
            EXPECT_FLOAT_EQ(wheel->BrakeTorque(), c.brake);
        }
    }
}

// The turn needs a grip on both tracks and a firm one (3 wheels or more) on at least one; a weak track halves it.
// Its rate falls from 0.7 at standstill to 0.2 at top speed.
TEST_F(TankDriveTest, TurnsOnItsTracksOnlyWithEnoughWheelsOnTheGround) {
    struct Case {
        int left;
        int right;
        float kmh;
        float yawRate;
    };
    const Case cases[] = {
        {5, 5, 0.0f, 0.7f}, {3, 3, 0.0f, 0.7f}, {5, 5, 80.0f, 0.2f}, {3, 2, 0.0f, 0.35f},
        {1, 4, 0.0f, 0.35f}, {2, 2, 0.0f, 0.0f}, {5, 0, 0.0f, 0.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " and " + std::to_string(c.right) + " wheels down at " +
                     std::to_string(c.kmh) + " km/h");
        FixtureTank tank = MakeFixtureTank({x += 10.0f, 0.0f, 0.0f},
                                           {.groundedLeft = c.left, .groundedRight = c.right, .gravity = false});
        // A physics step lets the wheels find the ground.
        Step(2);
        tank.body->SetVelocity(tank.root->Transform().Forward() * (c.kmh / KmhPerMs));
        tank.body->SetAngularVelocity(glm::vec3(0.0f));
        tank.controller->Move(0.0f, 1.0f);
        EXPECT_NEAR(tank.body->AngularVelocity().y, c.yawRate, 1e-4f);
        tank.body->SetAngularVelocity(glm::vec3(0.0f));
        tank.controller->Move(0.0f, -0.5f);
        EXPECT_NEAR(tank.body->AngularVelocity().y, -0.5f * c.yawRate, 1e-4f) << "in proportion to the steering";
    }
}

// The player's keys reach the drive only while the tank is on, the steering ramping to full left in 0.2 s.
// Switched on, the brakes open; off, every wheel holds 500 again.
TEST_F(TankDriveTest, ThePlayersKeysDriveTheTankOnlyWhileItIsOn) {
    FixtureTank tank = MakeFixtureTank({0.0f, 0.0f, 0.0f});
    auto* player = tank.root->GetComponent<PlayerTankController>();
    StepSeconds(1.0f);
    for (Engine::WheelCollider* wheel : tank.AllWheels()) EXPECT_FLOAT_EQ(wheel->BrakeTorque(), 500.0f);
    input.SetKey(Engine::KeyCode::A, true);
    input.SetKey(Engine::KeyCode::W, true);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(player->HorizontalInput(), 0.0f) << "parked, the keys do nothing";
    EXPECT_FLOAT_EQ(tank.leftWheels.front()->MotorTorque(), 0.0f);

    tank.manager->Activate();
    EXPECT_TRUE(tank.controller->Enabled());
    for (Engine::WheelCollider* wheel : tank.AllWheels()) EXPECT_FLOAT_EQ(wheel->BrakeTorque(), 0.0f);
    // Frames of 1/60 s: the steps of the first 0.18 s move it by 0.1 each.
    StepSeconds(0.18f);
    EXPECT_GT(player->HorizontalInput(), -1.0f);
    EXPECT_LT(player->HorizontalInput(), -0.5f);
    StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(player->HorizontalInput(), -1.0f);
    EXPECT_GT(tank.leftWheels.front()->MotorTorque(), 0.0f) << "forward";

    tank.manager->Deactivate();
    EXPECT_FALSE(tank.controller->Enabled());
    for (Engine::WheelCollider* wheel : tank.AllWheels()) EXPECT_FLOAT_EQ(wheel->BrakeTorque(), 500.0f);
}

// Steered from rest, its tracks turn it on the spot at about half a radian a second, and it comes to rest once
// the key is released; held forward it then drives ahead along its new heading.
TEST_F(TankDriveTest, TurnsOnTheSpotAndDrivesAhead) {
    FixtureTank tank = MakeFixtureTank({0.0f, 0.0f, 0.0f});
    StepSeconds(1.0f);
    tank.manager->Activate();
    const glm::vec3 start = tank.root->Transform().Position();
    input.SetKey(Engine::KeyCode::D, true);
    StepSeconds(1.5f);
    input.SetKey(Engine::KeyCode::D, false);
    StepSeconds(0.5f);
    const glm::vec3 heading = tank.root->Transform().Forward();
    const float turned = glm::degrees(std::atan2(heading.x, heading.z));
    EXPECT_GT(turned, 30.0f) << "turned right";
    EXPECT_LT(turned, 90.0f);
    EXPECT_LT(glm::distance(tank.root->Transform().Position(), start), 0.5f);
    EXPECT_LT(std::abs(tank.body->AngularVelocity().y), 0.1f) << "released, the tracks hold it";

    input.SetKey(Engine::KeyCode::W, true);
    StepSeconds(3.0f);
    const glm::vec3 travel = tank.root->Transform().Position() - start;
    EXPECT_GT(glm::length(travel), 5.0f);
    EXPECT_GT(glm::dot(glm::normalize(travel), heading), 0.95f);
}

// An AI tank only feeds the looks and the sound: its tracks spin apart with the turn, less so at speed, and no
// force moves it. The engine idles without input, drives with it, and is silent while the tank is off.
TEST_F(TankDriveTest, AnAITankSpinsItsTracksAndSoundsItsEngineWithoutForces) {
    FixtureTank tank = MakeFixtureTank({0.0f, 0.0f, 0.0f}, {.gravity = false});
    auto* engine = tank.root->AddComponent<Engine::AudioSource>();
    tank.controller->m_MovementAudio = engine;
    tank.controller->m_EngineIdling = Engine::AudioClip::Create("Idling", 100, 1, 22050);
    tank.controller->m_EngineDriving = Engine::AudioClip::Create("Driving", 100, 1, 22050);
    Step(2);

    const glm::vec3 velocity = tank.body->Velocity();
    const glm::vec3 spin = tank.body->AngularVelocity();
    tank.controller->MoveAI(10.0f, 1.0f);
    // 36 km/h: 0.55 of the way from top speed to standstill, times 15 per unit of turn.
    EXPECT_FLOAT_EQ(tank.controller->LeftWheelRotationSpeed(), 36.0f + 0.55f * 15.0f);
    EXPECT_FLOAT_EQ(tank.controller->RightWheelRotationSpeed(), 36.0f - 0.55f * 15.0f);
    EXPECT_EQ(tank.body->Velocity(), velocity);
    EXPECT_EQ(tank.body->AngularVelocity(), spin);
    EXPECT_FALSE(engine->IsPlaying()) << "switched off";

    tank.manager->Active = true;
    tank.controller->MoveAI(0.05f, 0.0f);
    EXPECT_TRUE(engine->IsPlaying());
    EXPECT_EQ(engine->Clip(), tank.controller->m_EngineIdling);
    tank.controller->MoveAI(5.0f, -0.3f);
    EXPECT_EQ(engine->Clip(), tank.controller->m_EngineDriving);
    EXPECT_GT(engine->Pitch(), 0.0f);
    tank.manager->Active = false;
    tank.controller->MoveAI(5.0f, 0.0f);
    EXPECT_FALSE(engine->IsPlaying());
}

}  // namespace
}  // namespace App::Vehicles::Tank

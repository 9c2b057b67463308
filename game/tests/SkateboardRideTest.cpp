/*
 * Rides the skateboard template with the player on flat ground and checks getting on and off,
 * steering, jumping, falling off, the rolling sound, sideways sliding and a vert ramp jump. The
 * fixture spawns player and board and keeps their components, and GetOn has to run before anything
 * that needs a rider. Whole manoeuvres are played through keys and world steps. Exact numbers are
 * checked by setting the board's velocity and calling a component's update directly, so that a
 * single update is measured.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/WhoIsInitializer.h"
#include "foundation/input/InputUtils.h"
#include "game/templates/SkateparkTemplates.h"
#include "game/templates/StreetVehicleTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "player/RagdollHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/SkateboardDriver.h"
#include "special_vehicles/street/PlayerSkateboardController.h"
#include "special_vehicles/street/SkateboardAudio.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/VehicleComponents.h"

namespace App {
namespace {

using SpecialVehicles::StreetVehicleMode;

// The player on the city's skateboard on flat ground, at a desktop.
class SkateboardRideTest : public Testing::PlayerTestScene {
protected:
    SkateboardRideTest() {
        InputUtils::SetControlMode(ControlMode::keyboard);
        Engine::GameObject::Create("WhoIsInitializer")->AddComponent<WhoIsInitializer>();
        player = SpawnPlayer();
        board = Engine::Instantiate(*Content::SkateboardTemplate(), {0.0f, 0.0f, 4.0f});
        Step();
        body = board->GetComponent<Engine::Rigidbody>();
        control = board->GetComponent<SpecialVehicles::PlayerSkateboardController>();
        modes = board->GetComponent<SpecialVehicles::StreetVehicleModesHelper>();
        hub = board->GetComponent<Vehicles::VehicleComponents>();
        driver = player->GetComponent<SpecialVehicles::SkateboardDriver>();
        rider = player->GetComponent<Player::Definition::PlayerAnimatorHandler>();
    }
    // The control mode is global and outlives the fixture, so it goes to touch for whichever test
    // runs next.
    ~SkateboardRideTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    // Walks up beside the board, steps on and starts riding.
    void GetOn() {
        player->Transform().SetPosition(board->Transform().Position() + glm::vec3(-0.6f, 0.1f, 0.0f));
        StepSeconds(0.3f);
        TapKey(Engine::KeyCode::F);
        // ASSERT macros return from the function they stand in, so GetOn has to return void. The
        // two waits are separate so that a failure tells whether the player never got on or never
        // began to ride.
        ASSERT_TRUE(StepUntil([&] { return driver->SittingInVehicle(); }, 3.0f)) << "not on the board";
        ASSERT_TRUE(StepUntil([&] { return rider->SkateboardGroundedState().Running(); }, 3.0f)) << "not riding";
        Step();  // the first riding frame hands the board over
    }
    // The board's speed along its own forward axis.
    float Along() const { return glm::dot(body->Velocity(), board->Transform().Forward()); }
    void Hold(Engine::KeyCode key, bool held) { input.SetKey(key, held); }

    Engine::GameObject* player = nullptr;
    Engine::GameObject* board = nullptr;
    Engine::Rigidbody* body = nullptr;
    SpecialVehicles::PlayerSkateboardController* control = nullptr;
    SpecialVehicles::StreetVehicleModesHelper* modes = nullptr;
    Vehicles::VehicleComponents* hub = nullptr;
    SpecialVehicles::SkateboardDriver* driver = nullptr;
    Player::Definition::PlayerAnimatorHandler* rider = nullptr;
};

TEST_F(SkateboardRideTest, ThePlayerStepsOnRidesForwardAndStepsOff) {
    StepSeconds(1.5f);
    EXPECT_EQ(modes->Mode(), StreetVehicleMode::Free) << "nobody keeps it standing";
    GetOn();
    EXPECT_EQ(modes->Mode(), StreetVehicleMode::Player);
    EXPECT_EQ(hub->driver.Get(), &player->Transform());

    const glm::vec3 start = board->Transform().Position();
    Hold(Engine::KeyCode::W, true);
    // The result is kept and the key released before the assertion, so W is let go even when the
    // ride fell short and the test ends there.
    const bool rode = StepUntil([&] { return glm::distance(board->Transform().Position(), start) > 8.0f; }, 6.0f);
    Hold(Engine::KeyCode::W, false);
    ASSERT_TRUE(rode) << "rode " << glm::distance(board->Transform().Position(), start) << " m";
    EXPECT_FALSE(control->InAir());
    EXPECT_EQ(control->Direction(), 1);

    Hold(Engine::KeyCode::S, true);
    Step(2);
    // The board still rolls forward here, so pressing back has to brake it at this fixed torque.
    EXPECT_FLOAT_EQ(control->wheel->BrakeTorque(), 100.0f) << "back brakes";
    Hold(Engine::KeyCode::S, false);

    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 5.0f));
    EXPECT_EQ(hub->driver.Get(), nullptr);
    // A board stepped off in the ordinary way is left standing, unlike the untouched board at the
    // start of the test or one whose rider was thrown off, which are Free.
    EXPECT_EQ(modes->Mode(), StreetVehicleMode::EmptyStanding);
    EXPECT_FALSE(control->IsEnabled());
}

// The turn rate falls from 150 to 90 degrees per second over the first 5 m/s, which is 12 for each
// m/s. Going on like that would leave 6 at 12 m/s, but 30 is expected there, so the last case
// covers a rate that has stopped falling that steeply.
TEST_F(SkateboardRideTest, SteeringCarvesSlowerTheFasterTheBoardRolls) {
    GetOn();
    const struct {
        float speed;
        float degreesPerSecond;
    } cases[] = {{0.0f, 150.0f}, {5.0f, 90.0f}, {12.0f, 30.0f}};
    body->SetUseGravity(false);
    Hold(Engine::KeyCode::D, true);
    StepSeconds(0.3f);  // past the steering input's ramp
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        body->SetVelocity(board->Transform().Forward() * c.speed);
        const float before = board->Transform().EulerAngles().y;
        // Called directly instead of stepping the world, so exactly one frame's turning lies
        // between the two yaw readings and no physics step touches the velocity. With a frame of
        // 0.02 s the standing board would turn 150 * 0.02 = 3 degrees.
        control->Update();
        // DeltaAngle takes the short way round: from 359 to 2 degrees it gives 3, where a plain
        // subtraction would give -357.
        const float turned = Engine::Mathf::DeltaAngle(before, board->Transform().EulerAngles().y);
        EXPECT_NEAR(turned, c.degreesPerSecond * Engine::Time::DeltaTime(), 0.05f);
        // Carving: the motion turns with the board instead of sliding on.
        if (c.speed > 0.0f) {
            EXPECT_NEAR(Along(), c.speed, 0.01f);
        }
    }
    Hold(Engine::KeyCode::D, false);
}

TEST_F(SkateboardRideTest, AJumpLiftsTheBoardAndTheRiderLandsBackOnIt) {
    GetOn();
    StepSeconds(0.5f);
    // Measured after half a second of riding, so the height is that of a settled board.
    const float groundY = board->Transform().Position().y;
    TapKey(Engine::KeyCode::Space);
    EXPECT_TRUE(control->InAir());
    float highest = groundY;
    // The condition also records the highest point on every check. It needs both a rise of 0.2 m
    // and renewed ground contact, so the wait cannot end at the moment of take-off.
    StepUntil([&] {
        highest = std::max(highest, board->Transform().Position().y);
        return highest > groundY + 0.2f && !control->InAir();
    }, 3.0f);
    EXPECT_GT(highest, groundY + 0.2f) << "jumped";
    EXPECT_TRUE(StepUntil([&] { return rider->SkateboardGroundedState().Running(); }, 3.0f)) << "landed";
    EXPECT_EQ(hub->driver.Get(), &player->Transform()) << "still riding";
}

TEST_F(SkateboardRideTest, ABoardHangingInTheAirThrowsTheRiderOff) {
    GetOn();
    StepSeconds(1.0f);  // past the second a board just stepped on counts as grounded
    // Caught on an edge 2 m up, it does not move: it counts as airborne half a second after losing the ground.
    board->Transform().SetPosition(board->Transform().Position() + glm::vec3(0.0f, 2.0f, 0.0f));
    body->SetVelocity(glm::vec3(0.0f));
    // A kinematic body ignores gravity, so the board stays up there and cannot regain the ground
    // while the test waits.
    body->SetIsKinematic(true);
    ASSERT_TRUE(StepUntil([&] { return control->InAir(); }, 1.0f));
    EXPECT_TRUE(StepUntil([&] { return hub->driver.Get() == nullptr; }, 0.5f)) << "still on a hanging board";
    EXPECT_TRUE(player->GetComponent<Player::RagdollHelper>()->Ragdolled());
    // Thrown off, not stepped off: the board goes Free instead of EmptyStanding.
    EXPECT_EQ(modes->Mode(), StreetVehicleMode::Free);
}

TEST_F(SkateboardRideTest, TheRollingSoundFollowsTheSpeed) {
    GetOn();
    auto* audio = board->GetComponent<SpecialVehicles::SkateboardAudio>();
    auto* loop = board->GetComponent<Engine::AudioSource>();
    body->SetUseGravity(false);
    // The loop is off at 0.5 m/s and on at 1 m/s, where it starts at volume 0 and so comes in
    // without a jump. By 10 m/s it has risen to volume 0.7 and pitch 1.5.
    const struct {
        float speed;
        bool on;
        float volume;
        float pitch;
    } cases[] = {{0.5f, false, 0.0f, 0.0f}, {1.0f, true, 0.0f, 0.8f}, {10.0f, true, 0.7f, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        body->SetVelocity(board->Transform().Forward() * c.speed);
        audio->Update();
        EXPECT_EQ(loop->IsEnabled(), c.on);
        // While the loop is off its volume and pitch are not compared, so the zeros in the first
        // case are never read.
        if (!c.on) continue;
        EXPECT_NEAR(loop->Volume(), c.volume, 1e-4f);
        EXPECT_NEAR(loop->Pitch(), c.pitch, 1e-4f);
    }
}

TEST_F(SkateboardRideTest, SidewaysSlidingTurnsIntoTheRollingDirectionStepByStep) {
    GetOn();
    StepSeconds(1.0f);
    // Per physics step: up to 0.2 m/s sideways shrinks by 5 %; above it loses the full 0.5 m/s, which goes into
    // the rolling direction, and the planar speed keeps its length.
    const struct {
        // Take 2 sideways and 5 along: the step gives 1.5 and 5.5, whose length is about 5.70
        // instead of the 5.39 before. Scaled back to that length they become about 1.42 and 5.20.
        // The ratio 1.5 / 5.5 survives the scaling, which is why the checks compare length and
        // ratio separately. Rolling backwards, the gain goes to the backward speed, from -5 to
        // -5.5.
        float side, along;
        float newSide, newAlong;  // before the length is restored
    } cases[] = {{0.1f, 5.0f, 0.095f, 5.005f}, {2.0f, 5.0f, 1.5f, 5.5f}, {-2.0f, 5.0f, -1.5f, 5.5f},
                 {2.0f, -5.0f, 1.5f, -5.5f}};
    const Engine::Transform& deck = board->Transform();
    for (const auto& c : cases) {
        // Folds both speeds into one number that differs for each case, such as 205 for 2 and 5
        // but 195 for 2 and -5.
        SCOPED_TRACE(c.side * 100.0f + c.along);
        body->SetVelocity(deck.Right() * c.side + deck.Forward() * c.along);
        // One direct call, so the change in velocity is the controller's alone, without gravity or
        // wheel forces from a physics step.
        control->FixedUpdate();
        const glm::vec2 planar{glm::dot(body->Velocity(), deck.Right()), glm::dot(body->Velocity(), deck.Forward())};
        EXPECT_NEAR(glm::length(planar), glm::length(glm::vec2(c.side, c.along)), 1e-4f) << "speed kept";
        EXPECT_NEAR(planar.x / planar.y, c.newSide / c.newAlong, 1e-4f) << "direction";
    }
}

TEST_F(SkateboardRideTest, AJumpHighOnTheVertFaceSendsTheBoardUpAlongItAndBackOntoTheRamp) {
    Engine::Transform& park = Engine::GameObject::Create("Skatepark")->Transform();
    const glm::vec3 coping{0.0f, 0.0f, 22.0f};
    Content::BuildVertRamp(park, coping, 180.0f);
    // The normal of the ramp's face, pointing back towards the board, which starts at z = 4 and
    // rolls towards the coping at z = 22.
    const glm::vec3 outward{0.0f, 0.0f, -1.0f};
    GetOn();
    // Fast enough to roll up the face a little, slow enough to press the button there.
    Hold(Engine::KeyCode::W, true);
    ASSERT_TRUE(StepUntil([&] { return Along() > 11.0f; }, 5.0f));
    Hold(Engine::KeyCode::W, false);
    // The curve climbs as high as its radius, and above that the face is straight. The extra 0.05
    // m makes sure that the board has left the curve.
    const float faceStart = Content::Skatepark::CurveRadius + 0.05f;
    ASSERT_TRUE(StepUntil([&] { return board->Transform().Position().y > faceStart; }, 4.0f)) << "not up the face";
    // The board must still be rolling on the face, so that the flight checked below comes from the
    // key press.
    ASSERT_FALSE(control->InAir());
    // Taken before the press, to be compared with the speed just after the jump.
    const float speed = glm::length(body->Velocity());
    TapKey(Engine::KeyCode::Space);
    EXPECT_TRUE(control->IsVertJumping());
    EXPECT_TRUE(control->InAir());
    EXPECT_NEAR(glm::dot(control->VertNormal(), outward), 1.0f, 1e-4f);
    // Laid along the face: no part of the speed off it, and about the speed it had, plus the jump's push.
    const glm::vec3 v = body->Velocity();
    EXPECT_LT(std::abs(glm::dot(v, outward)), 0.3f);
    EXPECT_GT(v.y, 0.0f);
    EXPECT_GT(glm::length(v), speed - 1.0f);

    float highest = 0.0f;
    EXPECT_TRUE(StepUntil([&] {
        highest = std::max(highest, board->Transform().Position().y);
        return !control->InAir();
    }, 5.0f)) << "never landed";
    EXPECT_GT(highest, Content::Skatepark::CopingHeight) << "over the coping";
    EXPECT_EQ(hub->driver.Get(), &player->Transform()) << "landed on the ramp, still riding";
    // Distance from the coping measured along the normal: a board at z = 21.3 gives 0.7 and
    // passes, while one that came down out on the flat would give far more.
    EXPECT_LT(glm::dot(board->Transform().Position() - coping, outward), 1.0f) << "back on the face";
}

}  // namespace
}  // namespace App

/*
 * Feeds keys and touches to the simulated input system and checks what the player's control makes
 * of them on a rigged car. A frame must pass before a key or touch counts; the control's
 * FixedUpdate then turns the input into commands, which the tests read back from the
 * CarController, the brake light and the engine sound. Components that belong on the car are added
 * before Ready activates the rig.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/input/ControlMode.h"
#include "foundation/input/InputUtils.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/touch/TouchButton.h"
#include "vehicles/VehicleInputsHelper.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/BrakeLight.h"
#include "vehicles/car/CarAudio.h"
#include "vehicles/car/PlayerCarControl.h"
#include "vehicles/tests/CarTestRig.h"

namespace App::Vehicles {
namespace {

using Testing::CarTestRig;

class CarPlayerControlTest : public Engine::EngineTest {
protected:
    CarPlayerControlTest() { input.SetScreen(1280, 720, 160.0f); }
    // The control mode is static and outlives the test's world, so a test that picks the keyboard
    // would otherwise pass that mode on to the next one.
    ~CarPlayerControlTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    void Ready() {
        control = rig.car->AddComponent<PlayerCarControl>();
        rig.Activate();
        StepSeconds(0.5f);
    }
    // One physics step of the control, with the car rolling at that forward speed and the input of the
    // last frame.
    void ControlStep(float forwardSpeed) {
        // The control is called directly, without stepping the world, so no physics can change the
        // speed between setting it and reading it.
        rig.body->SetVelocity(rig.car->Transform().Forward() * forwardSpeed);
        control->FixedUpdate();
    }
    // Two frames, so that a physics step has seen the key.
    void Hold(Engine::KeyCode key, bool held) {
        input.SetKey(key, held);
        Step(2);
    }
    // With anchors and pivot at the lower left, x is the button's left edge and its centre lies at
    // (x + 45, 45).
    Engine::TouchButton* MakeButton(const std::string& name, float x) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        auto* rect = go->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetSizeDelta({90.0f, 90.0f});
        rect->SetAnchoredPosition({x, 0.0f});
        return go->AddComponent<Engine::TouchButton>();
    }

    Engine::InputSystem& input = world.Module<Engine::InputSystem>();
    CarTestRig rig;
    // Null until Ready has run; ControlStep needs it set.
    PlayerCarControl* control = nullptr;
};

TEST_F(CarPlayerControlTest, ThePedalsDriveOrBrakeByTheWayTheCarRolls) {
    Ready();
    struct Case {
        const char* name;
        Engine::KeyCode pedal;
        float forwardSpeed;
        float accel;
        float brake;
    };
    // A pedal against the rolling direction brakes at 2.5 m/s, and at 1.5 m/s it already drives
    // the other way. The brake input is positive for either pedal, while reversing shows as an
    // accel of -1.
    const Case cases[] = {
        {"back at 2.5 m/s forward brakes", Engine::KeyCode::S, 2.5f, 0.0f, 1.0f},
        {"back at 1.5 m/s forward reverses", Engine::KeyCode::S, 1.5f, -1.0f, 0.0f},
        {"forward at 2.5 m/s backward brakes", Engine::KeyCode::W, -2.5f, 0.0f, 1.0f},
        {"forward while rolling forward drives", Engine::KeyCode::W, 5.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Holding the key runs two whole frames in which the car may already move, so ControlStep
        // sets the speed anew afterwards.
        Hold(c.pedal, true);
        ControlStep(c.forwardSpeed);
        EXPECT_EQ(rig.controller->AccelInput(), c.accel);
        EXPECT_EQ(rig.controller->BrakeInput(), c.brake);
        Hold(c.pedal, false);
    }
    ControlStep(0.0f);
    EXPECT_EQ(rig.controller->HandbreakInput(), 1.0f) << "no pedal at rest: held";
}

TEST_F(CarPlayerControlTest, SteeringRampsOverAFifthOfASecondAndRestartsWhenEnabled) {
    Ready();
    Hold(Engine::KeyCode::D, true);
    EXPECT_GT(control->HorizontalInput(), 0.0f);
    // The key stays down throughout, so the zero below comes from enabling the control again and
    // not from a released key.
    control->SetControlEnabled(false);
    EXPECT_FALSE(control->IsControlEnabled());
    control->SetControlEnabled(true);
    EXPECT_EQ(control->HorizontalInput(), 0.0f);
    // Each physics step of 0.02 s adds 0.1, so full steering takes ten steps or 0.2 s. The 20
    // further steps would reach 2.3 and have to stop at 1.
    for (float expected : {0.1f, 0.2f, 0.3f}) {
        ControlStep(5.0f);
        EXPECT_NEAR(control->HorizontalInput(), expected, 1e-5f);
    }
    for (int i = 0; i < 20; ++i) ControlStep(5.0f);
    EXPECT_EQ(control->HorizontalInput(), 1.0f);
    EXPECT_EQ(rig.controller->CurrentSteerAngle(), 30.0f);
}

TEST_F(CarPlayerControlTest, BothSteerButtonsSteerLeftAndBothPedalsDriveForward) {
    MakeButton("SteerLeftButton", 0.0f);
    MakeButton("SteerRightButton", 100.0f);
    MakeButton("VehicleForwardButton", 200.0f);
    MakeButton("VehicleBackButton", 300.0f);
    Step();
    // Touches land at x = 45, 145, 245 and 345, the centres of the four buttons, so fingers 1 to 4
    // press left, right, forward and back in that order.
    for (int finger = 0; finger < 4; ++finger)
        input.BeginTouch(finger + 1, {45.0f + 100.0f * static_cast<float>(finger), 45.0f});
    Step();
    EXPECT_EQ(VehicleInputsHelper::GetVerticalInput(), 1.0f);
    EXPECT_LT(VehicleInputsHelper::GetHorizonatalInput(0.0f), 0.0f);
    // Lifting fingers 1 and 3 leaves right and back pressed. Both inputs change sign, which proves
    // that those buttons were working but outvoted before.
    input.EndTouch(1);
    input.EndTouch(3);
    Step();
    EXPECT_EQ(VehicleInputsHelper::GetVerticalInput(), -1.0f);
    EXPECT_GT(VehicleInputsHelper::GetHorizonatalInput(0.0f), 0.0f);
}

// The car's jump control is its brake: Space stops the car and lights the brake lights.
TEST_F(CarPlayerControlTest, SpaceBrakesFullyAndLightsTheBrakeLights) {
    InputUtils::SetControlMode(ControlMode::keyboard);
    auto* lamp = Engine::GameObject::Create("BrakeLight", &rig.car->Transform());
    auto* lampRenderer = lamp->AddComponent<Engine::MeshRenderer>();
    lamp->AddComponent<BrakeLight>()->car = rig.controller;
    Ready();
    Hold(Engine::KeyCode::W, true);
    StepSeconds(3.0f);
    // Has to hold before going on: a car that never got moving would pass the stopping check below
    // without braking.
    ASSERT_GT(rig.ForwardSpeed(), 8.0f);
    EXPECT_FALSE(lampRenderer->Enabled());
    Hold(Engine::KeyCode::Space, true);
    EXPECT_EQ(rig.controller->BrakeInput(), 1.0f);
    EXPECT_EQ(rig.controller->AccelInput(), 0.0f) << "the brake wins over the pedal";
    EXPECT_TRUE(lampRenderer->Enabled());
    // W is still held as well, so the car must stop and stay stopped against the forward pedal.
    StepSeconds(4.0f);
    EXPECT_LT(std::abs(rig.ForwardSpeed()), 0.1f);
    Hold(Engine::KeyCode::Space, false);
    Hold(Engine::KeyCode::W, false);
    Step();
    // A car at rest with no pedal holds its handbrake, so the dark lamp also shows that the
    // handbrake alone does not light it.
    EXPECT_FALSE(lampRenderer->Enabled());
}

// A control put on a car without a drive is logged once when made, and its steps then do nothing.
TEST_F(CarPlayerControlTest, AControlWithoutADriveIsLoggedOnceAndDoesNothing) {
    auto* stray = Engine::GameObject::Create("NoDrive");
    stray->AddComponent<Engine::Rigidbody>();
    auto* lone = stray->AddComponent<PlayerCarControl>();
    Hold(Engine::KeyCode::W, true);
    // Calls the step by hand with a pedal down, then lets the world run more of them. An error
    // logged per step would push the count past one.
    lone->FixedUpdate();
    StepSeconds(0.5f);
    ASSERT_EQ(logs.Count(Engine::LogLevel::Error), 1u);
    EXPECT_NE(logs.Entries().front().message.find("CarController"), std::string::npos);
}

// The mode switch turns the player's input and the engine sound on and off together.
TEST_F(CarPlayerControlTest, ControlModesSwitchThePlayerInputAndTheEngineSound) {
    auto* audio = rig.car->AddComponent<CarAudio>();
    auto* modes = rig.car->AddComponent<VehicleModesHandler>();
    modes->mode = VehicleMode::Player;
    Ready();
    struct Case {
        VehicleMode mode;
        bool playerInput;
        bool engineSound;
    };
    EXPECT_TRUE(control->IsControlEnabled()) << "the authored start mode applies when the car is made";
    // The AI keeps the engine sound without the player's input. Empty comes twice, the second time
    // straight after Player, so both are also seen to switch off together from on.
    for (const Case& c : {Case{VehicleMode::Empty, false, false}, Case{VehicleMode::AI, false, true},
                          Case{VehicleMode::Player, true, true}, Case{VehicleMode::Empty, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        modes->SetMode(c.mode);
        EXPECT_EQ(modes->Mode(), c.mode);
        EXPECT_EQ(control->IsControlEnabled(), c.playerInput);
        EXPECT_EQ(audio->Enabled(), c.engineSound);
    }
}

}  // namespace
}  // namespace App::Vehicles

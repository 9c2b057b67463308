/*
 * Checks how the AI mode handler passes one car between its lane, targeting and manual drivers,
 * and how the car's own mode switch turns that handler on and off. Simulated time is stepped and
 * notices are raised by hand, so that stuck detection, the detour and the forced brake can be
 * followed on the rig's recorded commands. A test either activates the car as traffic or merely
 * makes it active, in which case the handler stays off until something enables it.
 */
#include <array>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/tests/fixtures/AICarRig.h"

namespace App::Vehicles {
namespace {

using Testing::AICarRig;
using Testing::RecordingDrive;

// A player's controller that only remembers whether control was given, so that a test can read
// what the mode switch told it.
class StubPlayerInput : public Engine::Behaviour, public IPlayerVehicleController {
public:
    bool IsControlEnabled() const override { return controlEnabled; }
    void SetControlEnabled(bool value) override { controlEnabled = value; }
    bool controlEnabled = false;
};

// One AI car on the lane north, at 50 m.
class AIVehicleModesTest : public Testing::AICarTest {
protected:
    AIVehicleModesTest() : rig(north, 50.0f) {}

    // Which of the drivers and the seeker are on, in that order.
    std::array<bool, 4> Switched() const {
        return {rig.lane->Enabled(), rig.targeting->Enabled(), rig.manual->Enabled(), rig.seeker->Enabled()};
    }

    AICarRig rig;
};

TEST_F(AIVehicleModesTest, EachModeSwitchesOnExactlyItsDriver) {
    rig.ActivateAsTraffic();
    struct Case {
        AIVehicleMode mode;
        std::array<bool, 4> switched;  // lane, targeting, manual, seeker
        bool optimizedForAI;
    } cases[] = {
        {AIVehicleMode::Target, {false, true, false, false}, true},
        {AIVehicleMode::Manual, {false, false, true, false}, false},
        {AIVehicleMode::Common, {true, false, false, true}, true},
    };
    // The car starts as a lane follower, so Common as the last case also tests the way back: the
    // lane's count drops to 0 with Target and must return to 1.
    for (const Case& c : cases) {
        rig.modes->SetMode(c.mode);
        EXPECT_EQ(Switched(), c.switched) << static_cast<int>(c.mode);
        EXPECT_EQ(rig.drive->optimizedForAI, c.optimizedForAI) << static_cast<int>(c.mode);
        EXPECT_EQ(north.VehicleCount, c.mode == AIVehicleMode::Common ? 1 : 0) << "only lane followers count";
    }
}

TEST_F(AIVehicleModesTest, ADisabledHandlerKeepsTheModeForWhenItIsEnabled) {
    // Activating the car alone leaves the handler off, so the mode set next is only stored and no
    // driver comes on yet.
    rig.car->SetActive(true);
    rig.modes->SetMode(AIVehicleMode::Target);
    EXPECT_EQ(Switched(), (std::array<bool, 4>{false, false, false, false}));

    rig.modes->SetEnabled(true);
    EXPECT_EQ(Switched(), (std::array<bool, 4>{false, true, false, false}));
    EXPECT_TRUE(rig.skidBrake->Enabled());

    rig.modes->SetEnabled(false);
    EXPECT_EQ(Switched(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_FALSE(rig.skidBrake->Enabled());
    EXPECT_FALSE(rig.drive->optimizedForAI);
    EXPECT_EQ(rig.modes->Mode(), AIVehicleMode::Target);
}

TEST_F(AIVehicleModesTest, TheCarsModeSwitchHandsTheCarToTheAIOnlyInAIMode) {
    // The car's own mode switch, with the player's input (the engine sound is not needed here).
    auto* playerInput = rig.car->AddComponent<StubPlayerInput>();
    auto* handler = rig.car->AddComponent<VehicleModesHandler>();
    rig.car->SetActive(true);
    EXPECT_FALSE(rig.modes->Enabled());
    handler->SetMode(VehicleMode::AI);
    EXPECT_TRUE(rig.modes->Enabled());
    EXPECT_TRUE(rig.lane->Enabled());
    EXPECT_FALSE(playerInput->controlEnabled);
    // Going over to the player has to undo both sides: the AI handler and its lane driver go off,
    // and the input comes on.
    handler->SetMode(VehicleMode::Player);
    EXPECT_FALSE(rig.modes->Enabled());
    EXPECT_FALSE(rig.lane->Enabled());
    EXPECT_TRUE(playerInput->controlEnabled);
}

TEST_F(AIVehicleModesTest, AStuckCarDetoursToALanePointAheadAndRejoinsItsLaneWhenBackNearIt) {
    rig.ActivateAsTraffic();
    rig.SetSpeed(0.1f);
    // Throttle without moving for 6 s (the car's speed is held at 0.1 m/s).
    PhysicsSteps(2);
    ASSERT_FLOAT_EQ(rig.drive->Last().accel, 0.8f);
    // The 10 s limit ends the loop if the mode never changes, so that the assertion below fails
    // and the test does not hang.
    while (rig.modes->Mode() == AIVehicleMode::Common && Engine::Time::GameTime() < 10.0f) {
        rig.SetSpeed(0.1f);
        PhysicsSteps(1);
    }
    ASSERT_EQ(rig.modes->Mode(), AIVehicleMode::Target);
    EXPECT_GT(Engine::Time::GameTime(), 6.0f);
    EXPECT_EQ(rig.targeting->TargetMode(), TargetMode::RoadPoint);
    EXPECT_NEAR(rig.targeting->Target().z, rig.car->Transform().Position().z + 20.0f, 0.05f)
        << "20 m further on the lane";
    EXPECT_NEAR(rig.targeting->Target().x, 2.0f, 1e-3f);

    // Still on the lane and the target within 5 m: back to lane following.
    rig.car->Transform().SetPosition({2.0f, 0.0f, 67.0f});
    // The detour began near 50 m, so its target lies near 70 m and the car, now at 67 m, is some 3
    // m short of it.
    rig.SetSpeed(0.0f);
    PhysicsSteps(1);
    EXPECT_EQ(rig.modes->Mode(), AIVehicleMode::Common);
}

TEST_F(AIVehicleModesTest, NoticesOutsideLaneFollowingAreIgnored) {
    rig.ActivateAsTraffic();
    // In manual mode neither notice may change the mode or give the targeting driver a target.
    rig.modes->SetMode(AIVehicleMode::Manual);
    rig.lane->OnStuck.Raise();
    rig.stuckManager->OnImobileObstacle.Raise();
    EXPECT_EQ(rig.modes->Mode(), AIVehicleMode::Manual);
    EXPECT_FALSE(rig.targeting->HasTarget());
}

TEST_F(AIVehicleModesTest, TheSkidBrakeHoldsTheManualCarForTheLastAskedTime) {
    rig.ActivateAsTraffic();
    rig.modes->SetMode(AIVehicleMode::Manual);
    rig.manual->SetVerticalInput(1.0f);
    rig.manual->SetHorizontalInput(0.5f);
    // This hold would end at 5 s. The second one, asked for at 1 s, replaces it and ends at 2 s,
    // so the car is still held at 1.5 s and free at 2.1 s.
    rig.skidBrake->ForceBrake(5.0f);
    StepSeconds(1.0f);
    rig.skidBrake->ForceBrake(1.0f);  // restarts the hold, does not extend it
    StepSeconds(0.5f);
    EXPECT_TRUE(rig.skidBrake->IsBreaking());
    const RecordingDrive::Command held = rig.drive->Last();
    EXPECT_FLOAT_EQ(held.accel, 0.0f);
    EXPECT_FLOAT_EQ(held.footbrake, -1.0f);
    EXPECT_FLOAT_EQ(held.handbrake, 1.0f);
    // Steering passes through the hold; only throttle and brakes are taken over.
    EXPECT_FLOAT_EQ(held.steering, 0.5f);
    StepSeconds(0.6f);
    EXPECT_FALSE(rig.skidBrake->IsBreaking());
    // The throttle given before the hold is applied again without a new input.
    EXPECT_FLOAT_EQ(rig.drive->Last().accel, 1.0f);
    EXPECT_FLOAT_EQ(rig.drive->Last().handbrake, 0.0f);
}

}  // namespace
}  // namespace App::Vehicles

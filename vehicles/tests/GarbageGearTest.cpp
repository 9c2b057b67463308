#include <string>

#include <gtest/gtest.h>

#include "foundation/input/ControlMode.h"
#include "foundation/input/InputUtils.h"
#include "gui/flight/CameraPositionRotator.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/garbage/PlayerGarbageTruckControl.h"
#include "vehicles/tests/GarbageTestRig.h"

namespace App::Vehicles::Garbage {
namespace {

using Testing::GearRig;
using Testing::MakeContainer;
using Settings = GarbageSettings;

class GarbageGearTest : public Engine::EngineTest {
protected:
    GarbageGearTest() { Tags::DeclareAll(); }

    // Lifts a job's container into the truck and waits for the lift's three steps to end.
    void LiftJobContainer(GearRig& rig, const glm::vec3& at) {
        ContainerParameters* container = MakeContainer(at);
        container->SetAsMissionDumpster();
        rig.manager->SetActualContainer(container);
        rig.manager->Collect();
        StepSeconds(Settings::LiftClipLength + 0.1f);
    }
    // The pitchfork down, then that many of the job's containers emptied into the truck.
    void Load(GearRig& rig, int containers) {
        rig.manager->LiftDown();
        StepSeconds(Settings::DownAnimationDelay + 0.1f);
        for (int i = 0; i < containers; ++i) LiftJobContainer(rig, {3.0f * static_cast<float>(i), 0.0f, 5.0f});
        ASSERT_EQ(rig.manager->AllCapacity(), containers);
    }
};

// The timers of the gear assume the clips' lengths: a clip changed in the data must change them too.
TEST_F(GarbageGearTest, TheClipsLastAsLongAsTheGearWaitsForThem) {
    const struct {
        const char* controller;
        const char* state;
        float length;
    } cases[] = {
        {"Animation/GarbageTruck", "Pitchfork.Down", Settings::DownAnimationDelay},
        {"Animation/GarbageTruck", "Pitchfork.Up", Settings::UpAnimationDelay},
        {"Animation/GarbageTruck", "Pitchfork.Lift", Settings::LiftAnimationDelay + Settings::LiftingDelay},
        {"Animation/GarbageTruck", "Pitchfork.EndLift", Settings::EndLiftAnimationDelay},
        {"Animation/GarbageTruck", "Cargo.Up", Settings::DumpAnimationDelay},
        {"Animation/GarbageTruck", "Cargo.Down", Settings::DumpBackAnimationDelay},
        {"Animation/Dumpster", "Base Layer.Up", Settings::DumpsterUpAnimationDelay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        auto controller = Engine::AnimatorController::Load(c.controller);
        ASSERT_NE(controller, nullptr);
        const Engine::AnimatorStateDefinition* found = nullptr;
        for (const auto& layer : controller->Layers())
            for (const auto& state : layer.states)
                if (state.fullPath == c.state) found = &state;
        ASSERT_NE(found, nullptr);
        ASSERT_NE(found->clip, nullptr);
        EXPECT_FLOAT_EQ(found->clip->Length(), c.length);
    }
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

// Driven by the player the pitchfork is down 2 s after the call, with the animator running just that long; a
// second call while it moves changes nothing, and raising it needs a lowering first.
TEST_F(GarbageGearTest, ThePitchforkMovesOnItsTimersAndIgnoresRepeats) {
    GearRig rig(VehicleMode::Player);
    rig.Activate();
    Step();
    EXPECT_FALSE(rig.animator->Enabled()) << "idle, the animator is off";
    rig.manager->LiftUp();
    EXPECT_EQ(rig.animator->GetInteger(Settings::PitchforkStateName), 0) << "nothing to raise";

    rig.manager->LiftDown();
    EXPECT_EQ(rig.animator->GetInteger(Settings::PitchforkStateName), Settings::DownStateValue);
    StepSeconds(1.0f);
    rig.manager->LiftDown();
    EXPECT_FALSE(rig.manager->PitchforkIsDown());
    EXPECT_TRUE(rig.animator->Enabled());
    StepSeconds(1.05f);
    EXPECT_TRUE(rig.manager->PitchforkIsDown()) << "down 2 s after the first call";
    EXPECT_TRUE(rig.manager->CanPitchforkUp());
    EXPECT_FALSE(rig.manager->CanPitchforkDown());
    StepSeconds(0.2f);
    EXPECT_FALSE(rig.animator->Enabled()) << "off once the clip and its margin are over";

    rig.manager->LiftUp();
    EXPECT_EQ(rig.animator->GetInteger(Settings::PitchforkStateName), Settings::UpStateValue);
    StepSeconds(2.05f);
    EXPECT_FALSE(rig.manager->PitchforkIsDown());
}

// A truck with a camera pivot: while the pitchfork is down the pivot may look down 35 degrees at most, and its
// own limit comes back when the pitchfork is up.
TEST_F(GarbageGearTest, ThePitchforkDownLimitsTheCameraPivot) {
    GearRig rig(VehicleMode::Player);
    auto* pivot = Engine::GameObject::Create("CameraPivot", &rig.truck->Transform())->AddComponent<Player::CameraPositionRotator>();
    pivot->maxVerticalAngle = 50.0f;
    rig.Activate();
    rig.manager->LiftDown();
    StepSeconds(Settings::DownAnimationDelay + 0.1f);
    EXPECT_FLOAT_EQ(pivot->maxVerticalAngle, Settings::MaxVerticalAngle);
    rig.manager->LiftUp();
    StepSeconds(Settings::UpAnimationDelay + 0.1f);
    EXPECT_FLOAT_EQ(pivot->maxVerticalAngle, 50.0f);
}

TEST_F(GarbageGearTest, DrivenByTheAIThePitchforkIsDownAtOnce) {
    GearRig rig(VehicleMode::AI);
    rig.Activate();
    rig.manager->LiftDown();
    EXPECT_TRUE(rig.manager->PitchforkIsDown());
}

// The lift's three steps, then the count: only the job's container raises the load; any full one is emptied.
TEST_F(GarbageGearTest, ALiftEmptiesTheContainerAndCountsOnlyTheJobsOne) {
    for (const bool jobs : {true, false}) {
        SCOPED_TRACE(jobs ? "the job's container" : "an ordinary container");
        GearRig rig(VehicleMode::Player);
        rig.Activate();
        rig.manager->LiftDown();
        StepSeconds(2.1f);
        ContainerParameters* container = MakeContainer({0.0f, 0.0f, 5.0f});
        Engine::Transform* home = container->Transform().Parent();
        if (jobs) container->SetAsMissionDumpster();
        rig.manager->SetActualContainer(container);
        EXPECT_TRUE(rig.manager->CanLift());
        rig.manager->Collect();
        EXPECT_EQ(container->Transform().Parent(), rig.manager->containerPosition.Get()) << "it rides on the fork";
        EXPECT_FALSE(rig.manager->CanLiftContainer());
        StepSeconds(Settings::LiftAnimationDelay + Settings::LiftingDelay + Settings::EndLiftAnimationDelay - 0.1f);
        EXPECT_TRUE(container->IsFull()) << "not emptied before the lift's end";
        StepSeconds(0.2f);
        EXPECT_FALSE(container->IsFull());
        EXPECT_TRUE(container->Collected());
        EXPECT_FALSE(container->InMission());
        EXPECT_EQ(container->Transform().Parent(), home);
        EXPECT_EQ(rig.manager->AllCapacity(), jobs ? 1 : 0);
        EXPECT_TRUE(rig.manager->CanLiftContainer());

        StepSeconds(Settings::DelayToFullDumpsterInMinutes * 60.0f);
        EXPECT_TRUE(container->IsFull()) << "full again five minutes after it was emptied";
        EXPECT_FALSE(container->Collected());
    }
}

// On the street one container's worth leaves 3 s after the tip and one more every 2 s, three trash bags each;
// lowering the cargo box stops the drain.
TEST_F(GarbageGearTest, DrainingOnTheStreetEmptiesOneContainerEveryTwoSeconds) {
    GearRig rig(VehicleMode::Player);
    rig.Activate();
    Load(rig, 3);
    rig.manager->StartDump();
    EXPECT_FALSE(rig.manager->CargoIsDown());
    StepSeconds(2.9f);
    EXPECT_EQ(rig.manager->AllCapacity(), 3);
    StepSeconds(0.2f);
    EXPECT_TRUE(rig.manager->CargoIsUp());
    EXPECT_EQ(rig.manager->AllCapacity(), 2);
    StepSeconds(2.0f);
    EXPECT_EQ(rig.manager->AllCapacity(), 1);
    StepSeconds(2.0f);
    EXPECT_EQ(rig.manager->AllCapacity(), 0);
    EXPECT_EQ(*rig.trashMade, 9);

    GearRig stopped(VehicleMode::Player, {20.0f, 0.0f, 0.0f});
    stopped.Activate();
    Load(stopped, 3);
    stopped.manager->StartDump();
    StepSeconds(3.5f);
    ASSERT_EQ(stopped.manager->AllCapacity(), 2);
    stopped.manager->EndDump();
    StepSeconds(10.0f);
    EXPECT_EQ(stopped.manager->AllCapacity(), 2) << "the drain ended with the cargo box coming down";
    EXPECT_TRUE(stopped.manager->CargoIsDown());
}

// A cargo box that is up while the fork holds a container over the cab (its Lifting step) throws the
// container off: it falls loose, loses the job's marking and is not counted.
TEST_F(GarbageGearTest, TippingTheCargoDuringALiftThrowsTheContainerOff) {
    GearRig rig(VehicleMode::Player);
    rig.Activate();
    rig.manager->LiftDown();
    StepSeconds(2.1f);
    ContainerParameters* container = MakeContainer({0.0f, 0.0f, 5.0f});
    container->SetAsMissionDumpster();
    rig.manager->SetActualContainer(nullptr);
    rig.manager->SetActualContainer(container);
    rig.manager->Collect();
    StepSeconds(1.0f);
    rig.manager->StartDump();
    StepSeconds(Settings::DumpAnimationDelay - 0.1f);
    EXPECT_FALSE(container->PhysicActivated()) << "the cargo box is still on its way up";
    StepSeconds(0.2f);
    EXPECT_TRUE(container->PhysicActivated());
    EXPECT_FALSE(container->InMission());
    StepSeconds(Settings::LiftClipLength);
    EXPECT_EQ(rig.manager->AllCapacity(), 0);
    EXPECT_TRUE(container->IsFull());
}

// A full truck in a landfill: the drain begins 3 s after the tip and drops trash until the dump's length has
// passed; rear first the job is done, front first it is not, and the load is gone either way.
TEST_F(GarbageGearTest, DumpingAFullTruckAtALandfill) {
    const struct {
        bool inFront;
        float dumpLength;
        MissionPiece phase;
    } cases[] = {{false, Settings::DumpingDuration, MissionPiece::Done},
                 {true, Settings::DumpingDurationInFront, MissionPiece::Landfill}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inFront ? "front first" : "rear first");
        GearRig rig(VehicleMode::Player);
        rig.Activate();
        Load(rig, Settings::NumberOfDumpsters);
        rig.manager->actualMissionPiece = MissionPiece::Landfill;
        rig.manager->SetInLandfill(true);
        rig.manager->SetInFront(c.inFront);
        rig.manager->StartDump();
        StepSeconds(Settings::DumpingDelay + c.dumpLength - 0.1f);
        EXPECT_EQ(rig.manager->AllCapacity(), Settings::NumberOfDumpsters) << "still dumping";
        StepSeconds(0.4f);
        EXPECT_EQ(rig.manager->AllCapacity(), 0);
        EXPECT_EQ(rig.manager->actualMissionPiece, c.phase);
        const float period = Settings::DumpingDuration /
                             (Settings::NumberOfDumpsters * Settings::TrashDumpMultiplier * Settings::TrashMultiplier);
        EXPECT_NEAR(*rig.trashMade, c.dumpLength / period, 1.5f);
    }
}

// The five held buttons reach the gear only while the player drives the truck.
TEST_F(GarbageGearTest, TheButtonsWorkTheGearOnlyInThePlayersHands) {
    InputUtils::SetControlMode(ControlMode::keyboard);
    auto& input = world.Module<Engine::InputSystem>();
    for (const VehicleMode mode : {VehicleMode::Player, VehicleMode::AI, VehicleMode::Empty}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GearRig rig(mode);
        rig.truck->AddComponent<PlayerGarbageTruckControl>();
        rig.Activate();
        input.SetKey(Engine::KeyCode::DownArrow, true);
        StepSeconds(0.1f);
        input.SetKey(Engine::KeyCode::DownArrow, false);
        input.SetKey(Engine::KeyCode::Z, true);
        StepSeconds(0.1f);
        input.SetKey(Engine::KeyCode::Z, false);
        StepSeconds(3.0f);
        const bool player = mode == VehicleMode::Player;
        EXPECT_EQ(rig.manager->PitchforkIsDown(), player);
        EXPECT_EQ(rig.manager->CargoIsUp(), player);
    }
    InputUtils::SetControlMode(ControlMode::touch);
}

}  // namespace
}  // namespace App::Vehicles::Garbage

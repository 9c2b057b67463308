/*
 * Drives a humanoid's locomotion on a flat test ground and measures the motion that results.
 * MoveDriver feeds the wanted move, sprint and jump to CharacterControl on each physics step; on
 * the ground the animation's root motion carries the body, in the air physics alone does. Tests
 * set the driver's fields, let time run and then read position, velocity or animator state, so the
 * waits matter: speeds need time to build up and jumps need time to land.
 */
#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/health/EnergyScript.h"
#include "platform/animation/Animator.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "player/CharacterControl.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/tests/HumanoidTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"

namespace App::Player {
namespace {

// Calls the locomotion once per physics step, as the player controller does.
class MoveDriver : public Engine::Behaviour {
public:
    glm::vec3 move{0.0f};
    bool runFast = false;
    bool jump = false;
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    // A jump request lasts for one physics step and is then cleared, so setting it once gives one
    // jump. The move and sprint values stay until a test changes them.
    void FixedUpdate() override {
        GetComponent<CharacterControl>()->Move(move, runFast, false, jump, cameraForward, Engine::Time::FixedDeltaTime());
        jump = false;
    }
};

class CharacterControlTest : public Engine::EngineTest {
protected:
    CharacterControlTest() {
        App::Testing::BuildHumanoidTestScene();
        humanoid = Engine::Instantiate(Testing::TestHumanoid());
        control = humanoid->GetComponent<CharacterControl>();
        control->optimizedForAI = false;
        driver = humanoid->AddComponent<MoveDriver>();
        body = humanoid->GetComponent<Engine::Rigidbody>();
        animator = humanoid->GetComponent<Engine::Animator>();
        StepSeconds(0.5f);  // settle on the ground
    }
    Engine::GameObject* humanoid;
    CharacterControl* control;
    MoveDriver* driver;
    Engine::Rigidbody* body;
    Engine::Animator* animator;
};

TEST_F(CharacterControlTest, RootMotionCarriesTheBodyAtTheRunSpeed) {
    ASSERT_TRUE(control->Grounded());
    for (const auto& entry : logs.Entries()) ADD_FAILURE() << entry.message;
    driver->move = {0.0f, 0.0f, 1.0f};
    // Two seconds let the run reach full speed before measuring; over the one second that follows,
    // the distance covered equals the speed in metres per second.
    StepSeconds(2.0f);
    const float z0 = humanoid->Transform().Position().z;
    StepSeconds(1.0f);
    const float speed = humanoid->Transform().Position().z - z0;
    EXPECT_NEAR(speed, 4.5f, 0.5f) << "full forward input runs";
    EXPECT_NEAR(humanoid->Transform().Position().y, 0.0f, 0.1f) << "vertical motion stays with physics";
    EXPECT_NEAR(control->ForwardSpeed(), 1.0f, 0.05f);
    EXPECT_TRUE(animator->GetBool("OnGround"));
}

TEST_F(CharacterControlTest, WalkRunAndSprintMoveAtTheirRootMotionSpeeds) {
    struct Case {
        float input;
        bool sprint;
        float speed;
    };
    const Case cases[] = {{0.5f, false, 1.5f}, {1.0f, false, 4.5f}, {1.0f, true, 7.0f}};
    // The cases share one humanoid and are not reset, so each begins at the speed of the one
    // before. The first 1.5 s absorb that change and only the next second is measured.
    for (const auto& c : cases) {
        driver->move = {0.0f, 0.0f, c.input};
        driver->runFast = c.sprint;
        StepSeconds(1.5f);
        const glm::vec3 start = humanoid->Transform().Position();
        StepSeconds(1.0f);
        EXPECT_NEAR(glm::length(humanoid->Transform().Position() - start), c.speed, 0.4f)
            << "input " << c.input << (c.sprint ? " sprinting" : "");
    }
}

TEST_F(CharacterControlTest, TurnsTowardTheWantedDirection) {
    driver->move = {1.0f, 0.0f, 0.0f};
    StepSeconds(1.0f);
    // Above 0.95 means within about 18 degrees of the wanted direction.
    EXPECT_GT(humanoid->Transform().Forward().x, 0.95f);
    EXPECT_NEAR(humanoid->Transform().Up().y, 1.0f, 1e-3f) << "turns about the vertical only";
}

TEST_F(CharacterControlTest, JumpReachesItsHeightAndLands) {
    driver->jump = true;
    float peak = 0.0f;
    for (int i = 0; i < 180; ++i) {
        Step();
        peak = std::max(peak, humanoid->Transform().Position().y);
    }
    // The height of a throw is v² / 2g: a take-off at 12 m/s gives 144 / 19.62, about 7.3 m. Up
    // and down takes about 2.4 s, which the loop above has to outlast for the landing checks to
    // hold.
    EXPECT_NEAR(peak, 12.0f * 12.0f / (2.0f * 9.81f), 0.6f);
    EXPECT_TRUE(control->Grounded());
    EXPECT_NEAR(humanoid->Transform().Position().y, 0.0f, 0.1f);
    EXPECT_TRUE(animator->ApplyRootMotion()) << "back on the ground, root motion moves the body again";

    driver->jump = true;
    Step(3);
    EXPECT_FALSE(animator->ApplyRootMotion()) << "airborne: physics alone moves the body";
    StepSeconds(3.0f);
    // The body is made kinematic only after the second jump has landed, so the ground state it
    // keeps is a grounded one.
    body->SetIsKinematic(true);
    Step(2);
    EXPECT_FALSE(animator->ApplyRootMotion()) << "a kinematic body takes no root motion";
    EXPECT_TRUE(control->Grounded()) << "and keeps its last ground state";
}

TEST_F(CharacterControlTest, JumpAndFrontFlipLeaveTheGroundAtTheirSpeeds) {
    driver->jump = true;
    // Read soon after take-off, while gravity has taken off less than the tolerance of 0.5.
    Step(2);
    EXPECT_NEAR(body->Velocity().y, 12.0f, 0.5f);
    EXPECT_FALSE(control->Grounded());
    StepSeconds(3.0f);
    ASSERT_TRUE(control->Grounded());

    driver->runFast = true;
    driver->jump = true;
    Step(2);
    EXPECT_NEAR(body->Velocity().y, 18.6f, 0.5f) << "a sprint jump is a front flip";
}

TEST_F(CharacterControlTest, SprintDrainsEnergyAndLocksUntilItRecovers) {
    auto* energy = humanoid->GetComponent<EnergyScript>();
    // Leaves so little energy that the sprint runs dry within the second below. No move is given,
    // so the turn to +x can come only from the camera direction.
    energy->ConsumeEnergy(0.97f);
    driver->runFast = true;
    driver->cameraForward = {1.0f, 0.0f, 0.0f};
    StepSeconds(1.0f);
    EXPECT_TRUE(control->PreventFastRun());
    EXPECT_NEAR(humanoid->Transform().Forward().x, 1.0f, 1e-3f) << "the sprinter still faces the camera";
    // 1.5 lies between the plain run's amount of about 1 and a sprint's; the test without an
    // energy pool expects more than 1.5.
    EXPECT_LT(control->ForwardSpeed(), 1.5f) << "but runs at the plain forward amount";
    driver->runFast = false;
    StepSeconds(2.0f);
    EXPECT_FALSE(control->PreventFastRun()) << "unlocked above 0.15";
}

TEST_F(CharacterControlTest, SprintWithoutAnEnergyPoolHasNoLimit) {
    Engine::DestroyImmediate(humanoid->GetComponent<EnergyScript>());
    auto* other = Engine::Instantiate(Testing::TestHumanoid(), {5.0f, 0.0f, 0.0f});
    // The pool is removed before the second humanoid takes its first step. It stands 5 m aside,
    // clear of the fixture's own.
    Engine::DestroyImmediate(other->GetComponent<EnergyScript>());
    auto* runner = other->AddComponent<MoveDriver>();
    Step();
    other->GetComponent<CharacterControl>()->optimizedForAI = false;
    runner->runFast = true;
    StepSeconds(1.0f);
    EXPECT_GT(other->GetComponent<CharacterControl>()->ForwardSpeed(), 1.5f);
    EXPECT_FALSE(other->GetComponent<CharacterControl>()->PreventFastRun());
}

TEST_F(CharacterControlTest, ParalysisHoldsTheAnimatorAndASecondCallRestartsIt) {
    control->Paralyze(1.0f);
    EXPECT_EQ(animator->Speed(), 0.0f);
    StepSeconds(0.5f);
    control->Paralyze(1.0f);
    // This is 1.3 s after the first call and 0.8 s after the second. The first call's end at 1.0 s
    // must not have released the animator; the new end is at 1.5 s, and the last check comes at
    // 1.7 s.
    StepSeconds(0.8f);
    EXPECT_EQ(animator->Speed(), 0.0f) << "the second call ends the paralysis a second after it";
    StepSeconds(0.4f);
    EXPECT_EQ(animator->Speed(), 1.0f);
}

}  // namespace
}  // namespace App::Player

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/abilities/AbilityAbsorbShield.h"
#include "combat/abilities/AbilityShockWave.h"
#include "foundation/health/Health.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/mech/MechRoller.h"
#include "special_vehicles/tests/fixtures/FixtureMech.h"

namespace App::SpecialVehicles {
namespace {

using Engine::Mathf;

// A mech on the default layer's flat ground (the city's streets are on it), its top at height 0.
class MechControllerTest : public Engine::EngineTest {
protected:
    MechControllerTest() {
        auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::BoxCollider>();
        ground->SetSize({300.0f, 1.0f, 300.0f});
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
    }

    void Make(glm::vec3 at = {4.0f, 0.0f, 6.0f}) {
        mech = Testing::MakeFixtureMech(at);
        controller = mech.controller;
        StepSeconds(0.3f);
    }
    // As the player's input component sends it: every frame.
    void Hold(glm::vec2 input, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            controller->Move(input.x, input.y);
            Step();
        }
    }
    glm::vec3 LevelVelocity() const {
        const glm::vec3 v = mech.body->Velocity();
        return {v.x, 0.0f, v.z};
    }
    float AnimatedSpeed() const { return mech.root->GetComponent<Engine::Animator>()->GetFloat("speed"); }
    // Held in the air, out of the physics' reach.
    void HoldAt(float height) {
        mech.body->SetIsKinematic(true);
        const glm::vec3 at = mech.root->Transform().Position();
        mech.root->Transform().SetPosition({at.x, height, at.z});
        Step();
    }

    Testing::FixtureMech mech;
    MechController* controller = nullptr;
};

// The stick's length squared makes the speed, along the cabin's facing; over the run threshold it runs.
TEST_F(MechControllerTest, WalksAndRunsAlongTheCabinsFacing) {
    Make();
    struct Case {
        glm::vec2 input;
        float speed;
        float animation;
    };
    for (const Case& c : {Case{{0.0f, 0.5f}, 1.75f, 1.0f}, Case{{0.0f, 1.0f}, 7.0f, 2.0f}, Case{{0.0f, 0.0f}, 0.0f, 0.0f},
                          Case{{0.0f, 2.0f}, 7.0f, 2.0f}}) {
        Hold(c.input, 0.5f);
        // The ground's friction takes a little off within the step after the velocity is set.
        EXPECT_NEAR(glm::length(LevelVelocity()), c.speed, 0.1f) << "stick " << c.input.y;
        EXPECT_EQ(AnimatedSpeed(), c.animation) << "stick " << c.input.y;
        if (c.speed > 0.0f) {
            EXPECT_GT(glm::dot(glm::normalize(LevelVelocity()), mech.Cabin().Forward()), 0.99f);
        }
    }
}

// One Move acts for 0.25 s; then the mech stands, its velocity held at 0 every step.
TEST_F(MechControllerTest, TheInputRunsOutAQuarterOfASecondAfterTheLastMove) {
    Make();
    controller->Move(0.0f, 1.0f);
    StepSeconds(0.15f);
    EXPECT_NEAR(glm::length(LevelVelocity()), 7.0f, 0.1f);
    StepSeconds(0.2f);
    EXPECT_EQ(controller->MoveInput(), glm::vec2(0.0f));
    EXPECT_LT(glm::length(LevelVelocity()), 0.01f);
    mech.body->SetVelocity({3.0f, 0.0f, 0.0f});
    StepSeconds(0.05f);
    EXPECT_LT(glm::length(LevelVelocity()), 0.01f) << "a parked mech is held";
}

// Sideways, the legs turn toward the input under a cabin that keeps its aim; the walk then follows the legs'
// turn, since the input is taken relative to the cabin.
TEST_F(MechControllerTest, SidewaysInputTurnsTheLegsUnderAStillCabin) {
    Make();
    const glm::vec3 aim = mech.Cabin().Forward();
    const glm::vec3 right = mech.Cabin().Right();
    Hold({1.0f, 0.0f}, 0.05f);
    const float firstTurn = Mathf::Angle(mech.root->Transform().Forward(), aim);
    EXPECT_GT(firstTurn, 1.0f);
    EXPECT_LT(firstTurn, 20.0f) << "turned at weight 3 x step, not at once";
    Hold({1.0f, 0.0f}, 3.0f);
    EXPECT_GT(glm::dot(mech.root->Transform().Forward(), right), 0.99f) << "the legs face the input";
    EXPECT_GT(glm::dot(mech.Cabin().Forward(), aim), 0.999f) << "the cabin faces where it faced";
    EXPECT_GT(glm::dot(glm::normalize(LevelVelocity()), right), 0.99f);
}

// An AI mech (its navigation agent moves it) only turns, 80 degrees per second at full sideways input, under a
// cabin that keeps its aim.
TEST_F(MechControllerTest, AnAIMechTurnsOnTheSpotUnderItsCabin) {
    mech = Testing::MakeFixtureMech({4.0f, 0.0f, 6.0f},
                                    [](Engine::GameObject& root) { root.AddComponent<Engine::NavMeshAgent>()->SetEnabled(false); });
    controller = mech.controller;
    ASSERT_TRUE(controller->IsAI());
    StepSeconds(0.3f);
    const glm::vec3 aim = mech.Cabin().Forward();
    const float yaw = mech.root->Transform().EulerAngles().y;
    Hold({1.0f, 0.0f}, 0.5f);
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, mech.root->Transform().EulerAngles().y), 40.0f, 2.0f);
    EXPECT_GT(glm::dot(mech.Cabin().Forward(), aim), 0.999f);
    EXPECT_NEAR(mech.root->GetComponent<Engine::Animator>()->GetFloat("turn"), 80.0f * 0.02f, 1e-4f);
}

// The legs' own colliders are never ground: held in the air the mech is not grounded and cannot land, however
// its limbs fill the probe; more than 1 m up it is not grounded either; within 1 m of the ground it lands with
// the shock wave 0.1 m above the ground point.
TEST_F(MechControllerTest, OnlyGroundBelowCountsAndLandingFiresTheShockWave) {
    Make();
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(controller->GetGroundHit(3.0f).y, 0.0f, 0.01f);

    HoldAt(2.5f);
    EXPECT_FALSE(controller->IsGrounded());
    EXPECT_FALSE(controller->TryLand());
    HoldAt(1.2f);
    EXPECT_FALSE(controller->IsGrounded());
    EXPECT_FALSE(controller->TryLand());
    EXPECT_FALSE(controller->ShockWave()->IsRunning());
    HoldAt(0.8f);
    ASSERT_TRUE(controller->TryLand());
    ASSERT_TRUE(controller->ShockWave()->IsRunning());
    const glm::vec3 at = mech.root->Transform().Position();
    const glm::vec3 blast = controller->ShockWave()->Effect()->Position();
    EXPECT_NEAR(blast.x, at.x, 0.01f);
    EXPECT_NEAR(blast.z, at.z, 0.01f);
    EXPECT_NEAR(blast.y, 0.1f, 0.01f);
}

// Switched on, the mech raises its shield: hits cost nothing while it has capacity; the hit that uses it up gets
// through and ends it, and a used-up shield never rises again. Switching off stops the engine and the shield.
TEST_F(MechControllerTest, TheShieldSoaksHitsUntilItsCapacityIsUsedUp) {
    Make();
    Health* health = mech.root->GetComponent<Health>();
    Abilities::AbilityAbsorbShield* shield = controller->Shield();
    ASSERT_NE(shield, nullptr);
    EXPECT_FALSE(shield->IsRunning()) << "parked";
    controller->SetIsActive(true);
    EXPECT_TRUE(shield->IsRunning());
    EXPECT_TRUE(mech.sounds->Engine->IsPlaying());

    const float full = health->GetCurrentHealthNumeric();
    for (int hit = 0; hit < 3; ++hit) health->ApplyDamage(30.0f, 0, nullptr);
    EXPECT_EQ(health->GetCurrentHealthNumeric(), full);
    health->ApplyDamage(30.0f, 0, nullptr);
    EXPECT_EQ(health->GetCurrentHealthNumeric(), full - 30.0f);
    EXPECT_FALSE(shield->IsRunning());

    controller->SetIsActive(false);
    EXPECT_FALSE(mech.sounds->Engine->IsPlaying());
    StepSeconds(2.0f);
    controller->SetIsActive(true);
    EXPECT_FALSE(shield->IsRunning()) << "no capacity left";
    health->ApplyDamage(10.0f, 0, nullptr);
    EXPECT_EQ(health->GetCurrentHealthNumeric(), full - 40.0f);
}

// A mech with no health left takes no more input.
TEST_F(MechControllerTest, ADeadMechIgnoresTheStick) {
    Make();
    mech.root->GetComponent<Health>()->ApplyDamage(1.0e6f, 0, nullptr);
    Hold({0.0f, 1.0f}, 0.5f);
    EXPECT_LT(glm::length(LevelVelocity()), 0.01f);
}

// Switching to the roller drops the shield, switching back raises it.
TEST_F(MechControllerTest, TheRollerTakesTheShieldDown) {
    mech = Testing::MakeFixtureMech({4.0f, 0.0f, 6.0f}, [](Engine::GameObject& root) { root.AddComponent<MechRoller>(); });
    controller = mech.controller;
    StepSeconds(0.3f);
    controller->SetIsActive(true);
    ASSERT_TRUE(controller->Shield()->IsRunning());
    controller->ToggleTechnology();
    EXPECT_FALSE(controller->Shield()->IsRunning());
    StepSeconds(1.5f);
    controller->ToggleTechnology();
    EXPECT_TRUE(controller->Shield()->IsRunning());
}

// The clip played last is never picked twice in a row; a single clip always plays; an empty list gives none.
TEST_F(MechControllerTest, TheNextSoundNeverRepeatsTheLastOne) {
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    EXPECT_EQ(MechController::GetNextSound(clips), nullptr);
    clips.push_back(Engine::AudioClip::Create("A", 10, 1, 44100));
    EXPECT_EQ(MechController::GetNextSound(clips), clips[0]);
    EXPECT_EQ(MechController::GetNextSound(clips), clips[0]);
    clips.push_back(Engine::AudioClip::Create("B", 10, 1, 44100));
    clips.push_back(Engine::AudioClip::Create("C", 10, 1, 44100));
    std::shared_ptr<Engine::AudioClip> last = MechController::GetNextSound(clips);
    for (int pick = 0; pick < 50; ++pick) {
        std::shared_ptr<Engine::AudioClip> next = MechController::GetNextSound(clips);
        EXPECT_NE(next, last);
        last = next;
    }
}

// Walking sounds a foot step with a leg move every 0.5 s; standing sounds none.
TEST_F(MechControllerTest, FootStepsFollowTheWalk) {
    Make();
    Hold({0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(mech.sounds->FootSteps->OneShots().empty());
    Hold({0.0f, 0.5f}, 2.0f);
    const std::size_t steps = mech.sounds->FootSteps->OneShots().size();
    EXPECT_GE(steps, 4u);
    EXPECT_LE(steps, 5u);
    EXPECT_EQ(mech.sounds->LegMoves->OneShots().size(), steps);
}

}  // namespace
}  // namespace App::SpecialVehicles

/*
 * Hits a humanoid victim with prepared hits and watches three things: whether the hit is accepted,
 * what the handler and animator do over the next frames, and whether the victim ends up ragdolled.
 * The fixture supplies the victim, its handler and ragdoll helper, and an attacker that faces it.
 * Each test first puts the victim in the state it needs, then calls HandleHit and steps time,
 * because a reaction starts, ends and hands over to the ragdoll across frames and not inside the
 * call.
 */
#include <gtest/gtest.h>

#include "combat/HitHandler.h"
#include "combat/fight/FightDefinitions.h"
#include "combat/fight/FightMovementHandler.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/health/Health.h"
#include "platform/animation/Animator.h"
#include "platform/core/Template.h"
#include "platform/testing/EngineTest.h"
#include "player/CharacterControl.h"
#include "player/GlideController.h"
#include "player/RagdollHelper.h"
#include "player/tests/HumanoidTestScene.h"

namespace App {
namespace {

class HitHandlerTest : public Engine::EngineTest {
protected:
    HitHandlerTest() {
        Testing::BuildHumanoidTestScene();
        victim = Engine::Instantiate(Testing::TestHumanoid());
        handler = victim->GetComponent<HitHandler>();
        ragdoll = victim->GetComponent<Player::RagdollHelper>();
        attacker = &Engine::GameObject::Create("Attacker")->Transform();
        attacker->SetPosition({0.0f, 0.0f, 1.0f});  // in front of the victim
        // Yaw 180 turns the attacker's forward from +z to -z, toward the victim; the stagger test
        // relies on this for the sign of the push.
        attacker->SetEulerAngles({0.0f, 180.0f, 0.0f});
        Step(2);
    }
    Engine::GameObject* victim;
    HitHandler* handler;
    Player::RagdollHelper* ragdoll;
    Engine::Transform* attacker;
};

TEST_F(HitHandlerTest, TakenHitPlaysItsReactionFromTheNextFrameAndEndsGrounded) {
    ASSERT_TRUE(handler->HandleHit({10.0f, Combat::FightHitHeight::High, Combat::FightHitPower::Weak, 0.0f}, *attacker));
    EXPECT_TRUE(handler->Running()) << "pending until the next frame";
    EXPECT_FALSE(handler->MustExit());
    auto* animator = victim->GetComponent<Engine::Animator>();
    Step();
    Step();
    // Two frames in, the animator may still be blending into the reaction, so the state counts as
    // either the next or the current one.
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Base Layer.AdvancedFightMachine.HitHighFrontWeak") ||
                animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.AdvancedFightMachine.HitHighFrontWeak"));
    StepSeconds(3.0f);
    EXPECT_FALSE(handler->Running());
    EXPECT_FALSE(ragdoll->Ragdolled());
}

TEST_F(HitHandlerTest, StaggerPushesUntilTheReactionEnds) {
    auto* control = victim->GetComponent<Player::CharacterControl>();
    ASSERT_TRUE(handler->HandleHit({10.0f, Combat::FightHitHeight::Mid, Combat::FightHitPower::Stagger, 0.0f}, *attacker));
    // Read before any step, so the push has to be set inside HandleHit itself.
    EXPECT_NEAR(control->ExtraVelocity().z, -1.0f, 1e-4f) << "along the attacker's forward";
    StepSeconds(3.0f);
    EXPECT_FALSE(handler->Running());
    EXPECT_EQ(control->ExtraVelocity(), glm::vec3(0.0f)) << "the push ends with the reaction";
}

TEST_F(HitHandlerTest, DeadVictimsReactionEndsInARagdollAndFurtherHitsAreRefused) {
    victim->GetComponent<Health>()->Kill(DamageTypes::Punch);
    // A ragdolled victim refuses hits, so the ragdoll is reset after the kill to let the dead
    // victim still take one.
    ragdoll->ResetStates();
    ASSERT_TRUE(handler->HandleHit({10.0f, Combat::FightHitHeight::Mid, Combat::FightHitPower::Weak, 0.0f}, *attacker));
    EXPECT_TRUE(handler->WillRagdoll());
    Step(3);
    EXPECT_FALSE(ragdoll->Ragdolled()) << "the reaction plays first: the ragdoll waits for it";
    StepSeconds(1.0f);
    EXPECT_TRUE(ragdoll->Ragdolled());
    EXPECT_FALSE(handler->HandleHit({10.0f, Combat::FightHitHeight::Mid, Combat::FightHitPower::Weak, 0.0f}, *attacker));
}

TEST_F(HitHandlerTest, RagdolledVictimRefusesHits) {
    ragdoll->SetRagdolled(true);
    EXPECT_FALSE(handler->HandleHit({10.0f, Combat::FightHitHeight::High, Combat::FightHitPower::Weak, 0.0f}, *attacker));
    EXPECT_FALSE(handler->Running());
}

}  // namespace
}  // namespace App

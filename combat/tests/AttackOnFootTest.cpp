/*
 * Plays out melee fights between two humanoids frame by frame: a fighter takes its input through
 * Control(), starts a move, and the strike arrives at the other body's Health, whose OnDamage
 * event the fixture records. The fixture places both bodies and lets half a second pass, so a test
 * begins with the enemy already inside the attack zone. Run() opens fight mode and comes before
 * Control() in these tests. Control() is then fed frame by frame, because a buffered press, a
 * running move and the idle time need passing frames to take effect.
 */
#include <gtest/gtest.h>

#include "combat/AdvancedFightController.h"
#include "combat/HitHandler.h"
#include "combat/fight/FightMovementHandler.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Layers.h"
#include "foundation/health/Health.h"
#include "foundation/physics/AttackZone.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/testing/EngineTest.h"
#include "player/CharacterControl.h"
#include "player/GlideController.h"
#include "player/RagdollHelper.h"
#include "player/tests/HumanoidTestScene.h"

namespace App {
namespace {

// Stands still, as a controller that calls the locomotion each physics step with no move.
class Stand : public Engine::Behaviour {
public:
    void FixedUpdate() override {
        GetComponent<Player::CharacterControl>()->Move(glm::vec3(0.0f), false, false, false, glm::vec3(0, 0, 1),
                                                        Engine::Time::FixedDeltaTime());
    }
};

// Two humanoids face to face: the player's fighter and an enemy in its reach.
class AttackOnFootTest : public Engine::EngineTest {
protected:
    AttackOnFootTest() {
        Testing::BuildHumanoidTestScene();
        attacker = Engine::Instantiate(Testing::TestHumanoid());
        fight = attacker->GetComponent<AdvancedFightController>();
        // Only this fighter is marked as the player's; the grab test relies on the AI fighter it
        // creates being left unmarked.
        fight->isPlayer = true;
        attacker->AddComponent<Stand>();
        // The zone looks for the tag "Enemy", so the victim must carry that tag before the frames
        // below run.
        attacker->GetComponentInChildren<AttackZone>()->targetTags = {"Enemy"};
        victim = Engine::Instantiate(Testing::TestHumanoid(), {0.0f, 0.0f, 1.0f},
                                     Engine::Mathf::Euler({0.0f, 180.0f, 0.0f}));
        victim->SetTag("Enemy");
        victim->SetLayer(Layers::Enemy);
        victimHealth = victim->GetComponent<Health>();
        // The amounts add up over a test, while the type and the agressor are those of the latest
        // hit.
        victimHealth->OnDamage.Add([this](float amount, int type, Engine::GameObject* from) {
            damage += amount;
            damageType = type;
            agressor = from;
        });
        // The first test asserts IsIn() with no further step, so the zone has to notice the victim
        // during this wait.
        StepSeconds(0.5f);
    }

    // Holds Attack for the given time, as the player controller passes it each frame.
    void Attack(float seconds) {
        // The second argument is true in the first frame only: it marks the press, while the first
        // argument says that the button is held. At 60 frames a second, Attack(1.0f) makes about
        // 60 calls with a single press.
        for (int frame = 0; frame * FrameDelta < seconds; ++frame) {
            fight->Control(true, frame == 0, false);
            Step();
        }
    }

    Engine::GameObject* attacker;
    Engine::GameObject* victim;
    AdvancedFightController* fight;
    Health* victimHealth;
    float damage = 0.0f;
    // Stays at -1 until a hit arrives, so a test that sees no hit cannot pass its check of the
    // damage type.
    int damageType = -1;
    Engine::GameObject* agressor = nullptr;
};

TEST_F(AttackOnFootTest, StrikeEventHitsTheTargetInReachWithPunchDamage) {
    ASSERT_TRUE(attacker->GetComponentInChildren<AttackZone>()->IsIn());
    fight->Run();
    Attack(1.0f);
    // A message logged during the fight fails the test, with its text as the reason.
    for (const auto& entry : logs.Entries()) ADD_FAILURE() << entry.message;
    ASSERT_NE(fight->MovementHandler().LastDefinition(), nullptr) << "a move was started";
    EXPECT_GT(damage, 0.0f);
    EXPECT_EQ(damageType, DamageTypes::Punch);
    EXPECT_EQ(agressor, attacker);
    EXPECT_TRUE(victim->GetComponent<HitHandler>()->Running() || damage > 0.0f);
}

TEST_F(AttackOnFootTest, EachStrikeDamagesOnceAndRepeatedAttacksKillWithPunch) {
    int hits = 0;
    // A second listener beside the fixture's: it counts calls, since the summed damage could not
    // tell one hit from two smaller ones.
    victimHealth->OnDamage.Add([&](float, int, Engine::GameObject*) { ++hits; });
    fight->Run();
    fight->Control(true, true, false);  // one press, buffered for 0.3 s
    // Control() goes on with no button down, so that the buffered press can start its move. The 90
    // frames, 1.5 s, leave room for a second hit to show up if the move dealt one.
    for (int frame = 0; frame < 90; ++frame) {
        fight->Control(false, false, false);
        Step();
    }
    EXPECT_EQ(hits, 1) << "one move with one hit";

    // ResetHealth() takes a share of the maximum, so 1.0 gives the victim the full 60 points
    // whatever the first part of the test took away.
    victimHealth->SetMaxHealth(60.0f);
    victimHealth->ResetHealth(1.0f);
    // The button stays held and a new press comes every 20 frames, three a second. The limit of
    // 1800 frames, 30 s, ends the loop if the victim never dies, and the assertion below then
    // fails.
    for (int frame = 0; frame < 60 * 30 && !victimHealth->Dead(); ++frame) {
        fight->Control(true, frame % 20 == 0, false);
        Step();
    }
    ASSERT_TRUE(victimHealth->Dead());
    EXPECT_EQ(victimHealth->DeathDamageType(), DamageTypes::Punch);
}

TEST_F(AttackOnFootTest, HitOnAGlidingVictimKnocksItDownInsteadOfAReaction) {
    struct Gliding : Player::GlideController {
        bool Running() const override { return true; }
    };
    // A humanoid that carries a running glide module, as the player does while gliding.
    const Engine::Template gliderTemplate("Glider", [](Engine::GameObject& root) {
        root.AddComponent<Gliding>();
        Testing::TestHumanoid().Build(root);
    });
    auto* glider = Engine::Instantiate(gliderTemplate, {3.0f, 0.0f, 0.0f});
    Step();
    auto* handler = glider->GetComponent<HitHandler>();
    // The hit is handed straight to the handler, with no strike or reach involved. Its power is
    // Weak, so the knockdown comes from the gliding and not from a heavy blow. HandleHit() still
    // returns true, although no reaction starts.
    EXPECT_TRUE(handler->HandleHit({10.0f, Combat::FightHitHeight::High, Combat::FightHitPower::Weak, 0.0f},
                                   attacker->Transform()));
    EXPECT_TRUE(glider->GetComponent<Player::RagdollHelper>()->Ragdolled());
    EXPECT_FALSE(handler->Running()) << "no reaction plays";
}

TEST_F(AttackOnFootTest, GrabsAreChosenOnlyForAWeakEnemyInReach) {
    victimHealth->SetMaxHealth(1000.0f);
    victimHealth->ResetHealth(0.04f);  // 40 hit points: grabs are likely
    fight->Run();
    bool grabbed = false;
    // Each try puts the enemy back in reach, presses once and lets the move play out.
    for (int attempt = 0; attempt < 12 && !grabbed; ++attempt) {
        victim->Transform().SetPositionAndRotation({0.0f, 0.0f, 1.0f}, Engine::Mathf::Euler({0.0f, 180.0f, 0.0f}));
        // An ordinary move may have hurt the victim in the last try; this brings it back to 40
        // points, so that it is weak but alive.
        victimHealth->ResetHealth(0.04f);
        Step(3);
        fight->Control(true, true, false);
        Step();
        // Read one frame after the press. On success the waiting loop below is skipped, so the
        // victim's paired reaction is still running when it is checked.
        grabbed = fight->RunningCustomMovement();
        for (int frame = 0; frame < 90 && !grabbed; ++frame) {
            fight->Control(false, false, false);
            Step();
        }
    }
    ASSERT_TRUE(grabbed);
    EXPECT_TRUE(victim->GetComponent<HitHandler>()->Running()) << "the victim plays the paired reaction";

    // An AI fighter never grabs.
    auto* ai = Engine::Instantiate(Testing::TestHumanoid(), {0.0f, 0.0f, -1.0f});
    ai->AddComponent<Stand>();
    auto* aiFight = ai->GetComponent<AdvancedFightController>();
    ai->GetComponentInChildren<AttackZone>()->targetTags = {"Player", "Enemy"};
    Step();
    aiFight->Run();
    // The check sits inside the loop, because a grab could begin and end within these five seconds
    // and go unseen at the end.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        aiFight->Control(true, false, false);
        Step();
        ASSERT_FALSE(aiFight->RunningCustomMovement());
    }
}

TEST_F(AttackOnFootTest, FightModeEndsAfterFourIdleSecondsWithoutATarget) {
    // Both victim and victimHealth point to destroyed objects from here on and must not be used in
    // the rest of this test.
    Engine::DestroyImmediate(victim);
    Step();
    fight->Run();
    // The two loops close in on the limit of four seconds: fight mode must still run after about
    // 3.9 s and be over after about 4.2 s.
    for (int frame = 0; frame * FrameDelta < 3.9f; ++frame) {
        fight->Control(false, false, false);
        Step();
    }
    EXPECT_TRUE(fight->Running());
    for (int frame = 0; frame * FrameDelta < 0.3f; ++frame) {
        fight->Control(false, false, false);
        Step();
    }
    EXPECT_FALSE(fight->Running());
    fight->Run();
    // No frame passes after Run(), so idle time left over from the first fight mode would end the
    // new one in this very call.
    fight->Control(false, false, false);
    EXPECT_TRUE(fight->Running()) << "a new fight mode starts with fresh idle timers";
}

TEST_F(AttackOnFootTest, ChoosingFromNoMovesLogsInsteadOfFailing) {
    auto* lonely = Engine::Instantiate(Testing::TestHumanoid(), {5.0f, 0.0f, 0.0f});
    auto* controller = lonely->GetComponent<AdvancedFightController>();
    controller->Run();
    controller->Control(true, true, true);  // a magic request with no magic moves
    // The name in the message is that of the instantiated copy, hence the "(Clone)" after the
    // template's name.
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "'Humanoid(Clone)' has no magic fight move to choose."));
}

}  // namespace
}  // namespace App

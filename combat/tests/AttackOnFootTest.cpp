#include <gtest/gtest.h>

#include "combat/AdvancedFightController.h"
#include "combat/HitHandler.h"
#include "combat/fight/FightMovementHandler.h"
#include "foundation/AttackZone.h"
#include "foundation/DamageTypes.h"
#include "foundation/Health.h"
#include "foundation/Layers.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "player/CharacterControl.h"
#include "platform/math/Mathf.h"
#include "platform/testing/EngineTest.h"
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
        attacker = Engine::Instantiate(Content::HumanoidTemplate());
        fight = attacker->GetComponent<AdvancedFightController>();
        fight->isPlayer = true;
        attacker->AddComponent<Stand>();
        attacker->GetComponentInChildren<AttackZone>()->targetTags = {"Enemy"};
        victim = Engine::Instantiate(Content::HumanoidTemplate(), {0.0f, 0.0f, 1.0f},
                                     Engine::Mathf::Euler({0.0f, 180.0f, 0.0f}));
        victim->SetTag("Enemy");
        victim->SetLayer(Layers::Enemy);
        victimHealth = victim->GetComponent<Health>();
        victimHealth->OnDamage.Add([this](float amount, int type, Engine::GameObject* from) {
            damage += amount;
            damageType = type;
            agressor = from;
        });
        StepSeconds(0.5f);
    }

    // Holds Attack for the given time, as the player controller passes it each frame.
    void Attack(float seconds) {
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
    int damageType = -1;
    Engine::GameObject* agressor = nullptr;
};

TEST_F(AttackOnFootTest, StrikeEventHitsTheTargetInReachWithPunchDamage) {
    ASSERT_TRUE(attacker->GetComponentInChildren<AttackZone>()->IsIn());
    fight->Run();
    Attack(1.0f);
    for (const auto& entry : logs.Entries()) ADD_FAILURE() << entry.message;
    ASSERT_NE(fight->MovementHandler().LastDefinition(), nullptr) << "a move was started";
    EXPECT_GT(damage, 0.0f);
    EXPECT_EQ(damageType, DamageTypes::Punch);
    EXPECT_EQ(agressor, attacker);
    EXPECT_TRUE(victim->GetComponent<HitHandler>()->Running() || damage > 0.0f);
}

TEST_F(AttackOnFootTest, FightModeEndsAfterFourIdleSecondsWithoutATarget) {
    Engine::DestroyImmediate(victim);
    Step();
    fight->Run();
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
    fight->Control(false, false, false);
    EXPECT_TRUE(fight->Running()) << "a new fight mode starts with fresh idle timers";
}

TEST_F(AttackOnFootTest, ChoosingFromNoMovesLogsInsteadOfFailing) {
    auto* lonely = Engine::Instantiate(Content::HumanoidTemplate(), {5.0f, 0.0f, 0.0f});
    auto* controller = lonely->GetComponent<AdvancedFightController>();
    controller->Run();
    controller->Control(true, true, true);  // a magic request with no magic moves
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "'Humanoid(Clone)' has no magic fight move to choose."));
}

}  // namespace
}  // namespace App

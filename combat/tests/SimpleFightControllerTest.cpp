/*
 * Feeds attack input and hand-made trigger contacts to a fight controller and reads back the
 * animator's Punch bool, the stance and an enemy's health. The fixture builds one fighter and runs
 * a first frame. Input then goes through Control once a frame, while damage goes through OnPunch,
 * which reads what the attack zone holds. Run has to come before Control for input to count.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "combat/fight/SimpleFightController.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/physics/AttackZone.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"

namespace App::Combat {
namespace {

const char* const controllerJson = R"({
  "parameters": [{"name": "Fight", "type": "bool"}, {"name": "Punch", "type": "bool"}, {"name": "Kick", "type": "bool"}],
  "clips": {"Idle": {"length": 1.0, "loop": true}},
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "motion": "Idle"}]}]
})";

// A fighter with the three bools and an attack zone; no punch animation plays.
class SimpleFightControllerTest : public Engine::EngineTest {
protected:
    SimpleFightControllerTest() {
        Tags::DeclareAll();
        Engine::GameObject* body = Engine::GameObject::Create("Fighter");
        // The fighter stays inactive until the animator has its controller and the zone its target
        // tag, so it comes up with everything in place.
        body->SetActive(false);
        animator = body->AddComponent<Engine::Animator>();
        animator->SetController(Engine::AnimatorController::FromJson(nlohmann::json::parse(controllerJson), "Test"));
        zone = Engine::GameObject::Create("AttackZone", &body->Transform())->AddComponent<AttackZone>();
        zone->targetTags = {"Enemy"};
        fighter = body->AddComponent<FightController>();
        body->SetActive(true);
        Step();
    }

    // Gives the input before each frame, so every step sees a fresh Control call. The time is
    // rounded up to whole frames, and zero seconds runs none.
    void Frames(float seconds, bool attackPressed) {
        for (float t = 0.0f; t < seconds; t += FrameDelta) {
            fighter->Control(attackPressed);
            Step();
        }
    }

    Engine::Animator* animator = nullptr;
    AttackZone* zone = nullptr;
    FightController* fighter = nullptr;
};

TEST_F(SimpleFightControllerTest, TheStanceHoldsTwoSecondsAfterTheLastPunchAndStopClearsIt) {
    fighter->Control(true);
    EXPECT_FALSE(animator->GetBool("Punch")) << "nothing before the stance is taken";
    fighter->Run();
    EXPECT_TRUE(fighter->Running());
    Frames(0.5f, true);
    EXPECT_TRUE(animator->GetBool("Punch"));
    // 1.9 s without a press keeps the stance; the 0.2 s below brings the total to 2.1 s and past
    // the limit.
    Frames(1.9f, false);
    EXPECT_TRUE(fighter->Running());
    EXPECT_FALSE(animator->GetBool("Punch"));
    Frames(0.2f, false);
    EXPECT_FALSE(fighter->Running()) << "dropped two seconds after the last press";

    fighter->Run();
    fighter->Control(true);
    // No frame runs between the press and Stop, so Stop itself has to clear the bool.
    fighter->Stop();
    EXPECT_FALSE(fighter->Running());
    EXPECT_FALSE(animator->GetBool("Punch"));
}

TEST_F(SimpleFightControllerTest, APunchHurtsWhatTheZoneHolds) {
    Engine::GameObject* enemy = Engine::GameObject::Create("Enemy");
    enemy->SetTag(Tags::Enemy);
    auto* health = enemy->AddComponent<Health>();
    fighter->OnPunch();
    EXPECT_FLOAT_EQ(health->GetCurrentHealthNumeric(), Health::DefaultMaxHealth) << "an empty zone hurts nothing";
    // The zone's callbacks are called by hand, so the enemy counts as held without a physics step
    // or a real overlap.
    zone->FixedUpdate();
    zone->OnTriggerStay(*enemy->AddComponent<Engine::BoxCollider>());
    fighter->OnPunch();
    EXPECT_FLOAT_EQ(health->GetCurrentHealthNumeric(), Health::DefaultMaxHealth - fighter->punchDamage);
}

}  // namespace
}  // namespace App::Combat

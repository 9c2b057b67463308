/*
 * Drives a humanoid through falling, lying and standing up, and checks the damage a vehicle
 * contact deals. RagdollHelper holds the state and raises the events; RagdollInteractor turns
 * contacts, time and death into falls and stand-ups. Tests start a fall by SetRagdolled, by a
 * hand-made contact in HitBy or by killing the body, then read the state, mostly after stepping
 * the world. Timing matters: the stand-up is expected after two seconds down unless it is blocked
 * or the body is dead.
 */
#include <gtest/gtest.h>

#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/animation/Animator.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "player/RagdollHelper.h"
#include "player/RagdollInteractor.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/tests/HumanoidTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"

namespace App::Player {
namespace {

class RagdollTest : public Engine::EngineTest {
protected:
    RagdollTest() {
        ground = &App::Testing::BuildHumanoidTestScene();
        human = Engine::Instantiate(Testing::TestHumanoid());
        ragdoll = human->GetComponent<RagdollHelper>();
        interactor = human->GetComponent<RagdollInteractor>();
        health = human->GetComponent<Health>();
        // Counts events rather than falls: setting a body that is already down to ragdolled raises
        // the event again.
        ragdoll->OnRaggdolled.Add([this](bool down) { (down ? downEvents : upEvents)++; });
        ragdoll->OnStandUpDone.Add([this] { ++standUpDone; });
        Step(2);
    }

    // A contact from a vehicle-like object moving at that speed (km/h).
    void HitBy(std::string_view tag, float kmh) {
        auto* vehicle = Engine::GameObject::Create("Vehicle");
        vehicle->SetTag(tag);
        vehicle->Transform().SetPosition({0.0f, 50.0f, 0.0f});
        auto* body = vehicle->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        // Velocity is in metres per second: 50 km/h / 3.6 is about 13.9.
        body->SetVelocity({kmh / 3.6f, 0.0f, 0.0f});
        Engine::Collision contact;
        contact.gameObject = vehicle;
        contact.rigidbody = body;
        interactor->OnCollisionEnter(contact);
    }

    Engine::BoxCollider* ground;
    Engine::GameObject* human;
    RagdollHelper* ragdoll;
    RagdollInteractor* interactor;
    Health* health;
    int downEvents = 0, upEvents = 0, standUpDone = 0;
};

TEST_F(RagdollTest, FallFreesTheBonesAndTheStandUpBlendsBackAfterTwoSeconds) {
    auto* mainBody = human->GetComponent<Engine::Rigidbody>();
    ASSERT_FALSE(ragdoll->BodyParts().empty());
    ragdoll->SetRagdolled(true);
    EXPECT_TRUE(ragdoll->VeryRagdolled());
    EXPECT_TRUE(mainBody->IsKinematic()) << "the ragdoll holds the main body";
    EXPECT_FALSE(human->GetComponent<Engine::Animator>()->Enabled());
    for (const auto& part : ragdoll->BodyParts()) EXPECT_FALSE(part.rigidbody->IsKinematic());

    ragdoll->SetRagdolled(true);  // already down: only the event
    EXPECT_EQ(downEvents, 2);

    // 1.9 s and then 0.2 s more lie on either side of the two-second mark; the next 0.6 s bring
    // the total to 2.7 s, by when the blend has to be over.
    StepSeconds(1.9f);
    EXPECT_TRUE(ragdoll->VeryRagdolled());
    StepSeconds(0.2f);
    EXPECT_EQ(ragdoll->State(), RagdollState::blendToAnim) << "the interactor asked for the stand-up at 2 s";
    EXPECT_TRUE(ragdoll->Ragdolled());
    EXPECT_FALSE(mainBody->IsKinematic());
    StepSeconds(0.6f);
    EXPECT_EQ(ragdoll->State(), RagdollState::animated);
    StepSeconds(5.0f);
    EXPECT_FALSE(ragdoll->Ragdolled());
    EXPECT_EQ(standUpDone, 1);
    EXPECT_NEAR(human->Transform().Position().y, 0.0f, 0.05f) << "the root is put back on the ground";
}

TEST_F(RagdollTest, VehicleHitKnocksDownAndTheEventsComeInOrder) {
    std::vector<std::string> events;
    // Repeats are dropped, since a body may raise the same direction more than once: down, down,
    // up is kept as down, up.
    ragdoll->OnRaggdolled.Add([&](bool down) {
        if (events.empty() || events.back() != (down ? "down" : "up")) events.push_back(down ? "down" : "up");
    });
    ragdoll->OnStandUpDone.Add([&] { events.push_back("done"); });
    // Lies between the 45 and 64.9 km/h cases of the damage test, which cost 60, and the body
    // lives to stand up.
    HitBy("Vehicle", 50.0f);
    EXPECT_TRUE(ragdoll->VeryRagdolled());
    StepSeconds(8.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "done"}));
    EXPECT_FALSE(ragdoll->Ragdolled());
}

TEST_F(RagdollTest, VehicleHitsDealDamageBySpeed) {
    struct Case {
        const char* tag;
        float kmh;
        float damage;
    };
    // The pairs 44 and 45, 64.9 and 65 sit on either side of a step in the damage: 40 becomes 60,
    // then 60 becomes 100.
    const Case cases[] = {{"Vehicle", 20.0f, 0.0f},  {"Vehicle", 44.0f, 40.0f},   {"Vehicle", 45.0f, 60.0f},
                          {"Vehicle", 64.9f, 60.0f}, {"Vehicle", 65.0f, 100.0f}, {"Bicycle", 21.0f, 15.0f},
                          {"Skateboard", 30.0f, 15.0f}};
    for (const auto& c : cases) {
        // A case may leave the body down, and a downed body ignores vehicles, so it is put back up
        // before the next hit.
        ragdoll->ResetStates();
        health->ResetHealth(1.0f);
        const float before = health->GetCurrentHealthNumeric();
        HitBy(c.tag, c.kmh);
        EXPECT_FLOAT_EQ(before - health->GetCurrentHealthNumeric(), c.damage) << c.tag << " at " << c.kmh;
        EXPECT_EQ(ragdoll->Ragdolled(), c.damage > 0.0f) << c.tag << " at " << c.kmh;
    }
    // The last case left the body down and no step has passed since, so this hit must cost
    // nothing.
    const float before = health->GetCurrentHealthNumeric();
    HitBy("Vehicle", 100.0f);
    EXPECT_FLOAT_EQ(health->GetCurrentHealthNumeric(), before) << "a body already down ignores vehicles";
}

TEST_F(RagdollTest, DeadBodyStaysDownAndBlockedBodyWaits) {
    interactor->standUpBlocked = true;
    ragdoll->SetRagdolled(true);
    StepSeconds(3.0f);
    EXPECT_TRUE(ragdoll->VeryRagdolled());
    interactor->standUpBlocked = false;
    // The three seconds spent blocked count towards the two-second wait, so a single step is
    // enough.
    Step();
    EXPECT_EQ(ragdoll->State(), RagdollState::blendToAnim) << "up in the same frame once unblocked";

    ragdoll->ResetStates();
    health->Kill(DamageTypes::Shot);
    const int before = downEvents;
    Step(10);
    EXPECT_TRUE(ragdoll->VeryRagdolled());
    EXPECT_EQ(downEvents - before, 10) << "held down every frame";
    StepSeconds(3.0f);
    EXPECT_TRUE(ragdoll->VeryRagdolled());
}

TEST_F(RagdollTest, StandUpOverGroundBelowZeroKeepsTheGroundHeight) {
    ground->Transform().SetPosition({0.0f, -3.5f, 0.0f});
    human->Transform().SetPosition({0.0f, -3.0f, 0.0f});
    StepSeconds(0.5f);
    // With the interactor's own stand-up blocked, the explicit SetRagdolled(false) is what raises
    // the body.
    interactor->standUpBlocked = true;
    ragdoll->SetRagdolled(true);
    StepSeconds(1.0f);
    ragdoll->SetRagdolled(false);
    Step(2);
    EXPECT_NEAR(human->Transform().Position().y, -3.0f, 0.05f) << "not lifted to height 0";
}

TEST_F(RagdollTest, HitImpulseOnALivingBodyWaitsForDeath) {
    auto* hips = ragdoll->HipsTransform()->GetComponent<Engine::Rigidbody>();
    ragdoll->AddForceBody(10.0f);
    EXPECT_TRUE(hips->IsKinematic()) << "a living body keeps the impulse for later";
    health->Kill(DamageTypes::Shot);
    Step();  // the interactor ragdolls the dead body; the switch applies the stored impulse
    EXPECT_FALSE(hips->IsKinematic());
    // One frame of falling adds only about 9.81 / 60 = 0.16 m/s, so a speed above 1 has to come
    // from the stored impulse.
    EXPECT_GT(glm::length(hips->Velocity()), 1.0f);
}

}  // namespace
}  // namespace App::Player

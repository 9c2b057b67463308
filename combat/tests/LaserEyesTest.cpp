/*
 * Drives the laser eyes from the keyboard in a full player scene and checks the beam, the damage
 * and the energy they use. Holding the key should switch on the beam object, whose trigger hurts
 * the enemy while it touches it, and the controller pays from the energy pool. The second test
 * moves the pool by hand to find the levels at which the eyes give out and come back. Key changes
 * need a frame to be read, so tests step after each one.
 */
#include <gtest/gtest.h>

#include "combat/magic/LaserEyesController.h"
#include "combat/magic/laser.h"
#include "combat/tests/fixtures/KeyboardPlayerGround.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/EnergyScript.h"
#include "foundation/health/Health.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"

namespace App::Combat {
namespace {

using Engine::KeyCode;

// The player with laser eyes whose beam is a long trigger ahead of the head; the eyes' key is 0, and an enemy
// stands ahead, on the line to the far aim point.
class LaserEyesTest : public App::Testing::PlayerTestScene {
protected:
    LaserEyesTest() : PlayerTestScene(false) {
        Testing::BuildKeyboardPlayerGround();
        // Static, so the template is built once and reused by later tests.
        static const Engine::Template player("Player", [](Engine::GameObject& root) {
            Player::AssembleHumanoid(root);
            Player::AssemblePlayer(root);
            auto* beam = Engine::GameObject::Create("Beam", &root.Transform());
            beam->Transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
            beam->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
            auto* trigger = beam->AddComponent<Engine::BoxCollider>();
            trigger->SetSize({1.0f, 1.0f, 60.0f});
            // The box is 60 long and centred 30 ahead, so it starts at the head and reaches
            // forward only.
            trigger->SetCenter({0.0f, 0.0f, 30.0f});
            trigger->SetIsTrigger(true);
            beam->AddComponent<laser>();
            root.AddComponent<LaserEyesController>()->laser = beam;
        });
        Engine::GameObject* go = Engine::Instantiate(player, glm::vec3(0.0f));
        StepSeconds(0.5f);
        eyes = go->GetComponent<LaserEyesController>();
        energy = go->GetComponent<EnergyScript>();
        // With recovery off, the pool changes only through the laser's cost or the test's own
        // calls.
        energy->SetRecoverySpeed(0.0f);
        auto* enemy = Engine::GameObject::Create("Enemy");
        enemy->SetTag(Tags::Enemy);
        enemy->Transform().SetPosition({0.0f, 1.0f, 8.0f});
        enemy->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        enemy->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(1.0f, 2.0f, 1.0f));
        target = enemy->AddComponent<Health>();
        // Large enough that the enemy outlives the beam and the loss can be read as a difference.
        target->SetMaxHealth(1.0e6f);
    }

    void HoldEyes(bool held) { input.SetKey(KeyCode::Alpha0, held); }
    // GetCurrentHealth is a share of the maximum, so it is scaled back to points.
    float Points() const { return target->GetCurrentHealth() * target->MaxHealth(); }
    // Works by consuming the difference, so it is meant for lowering the pool; to raise it the
    // tests call Recover.
    void SetEnergy(float share) { energy->ConsumeEnergy(energy->CurrentEnergy() - share * energy->MaxEnergy()); }

    LaserEyesController* eyes = nullptr;
    EnergyScript* energy = nullptr;
    Health* target = nullptr;
};

TEST_F(LaserEyesTest, HoldingTheKeyFiresTheBeamThatBurnsTheEnemyAndReleasingItStops) {
    ASSERT_FALSE(eyes->laser->ActiveSelf()) << "off until fired";
    const float full = Points();
    HoldEyes(true);
    StepSeconds(0.3f);
    EXPECT_TRUE(eyes->Running());
    EXPECT_TRUE(eyes->laser->ActiveSelf());
    // At 50 physics steps a second, 0.3 s is about 15 steps or 450 points; the bound of 100 leaves
    // room for the frames before the beam is on.
    EXPECT_LT(Points(), full - 100.0f) << "30 a physics step while it stays in the beam";
    EXPECT_LT(energy->GetCurrentEnergy(), 1.0f) << "paid from the pool";

    HoldEyes(false);
    Step(2);  // a key change reads in the frame after it
    EXPECT_FALSE(eyes->Running());
    EXPECT_FALSE(eyes->laser->ActiveSelf());
    const float after = Points();
    StepSeconds(0.3f);
    EXPECT_EQ(Points(), after);
}

// 0.05 of the pool still fires; below it the eyes go dark and stay so until the pool is back at 0.2.
TEST_F(LaserEyesTest, AnEmptyPoolDisarmsTheEyesUntilItHasRefilledToTheRearmLevel) {
    // Firing is made free so that the pool stays exactly where the test puts it.
    energy->SetLaserCost(0.0f);
    HoldEyes(true);
    Step();
    SetEnergy(0.0505f);  // a hair over, as the pool counts in floats
    Step();
    EXPECT_TRUE(eyes->Running()) << "at 0.05";
    SetEnergy(0.049f);
    Step();
    EXPECT_FALSE(eyes->Running()) << "below 0.05";
    // Both shares are above the 0.05 that firing needs, and the key is still held, so only the
    // disarmed state can keep the eyes dark.
    for (const float share : {0.1f, 0.19f}) {
        energy->Recover((share - energy->GetCurrentEnergy()) * energy->MaxEnergy());
        StepSeconds(0.1f);
        EXPECT_FALSE(eyes->Running()) << "disarmed at " << share;
    }
    // The key is released and pressed anew around the refill, so the eyes are armed again by the
    // pool and fire on a fresh press.
    HoldEyes(false);
    energy->Recover((0.2005f - energy->GetCurrentEnergy()) * energy->MaxEnergy());
    Step(2);
    HoldEyes(true);
    Step(2);
    EXPECT_TRUE(eyes->Running()) << "armed again at 0.2";
}

}  // namespace
}  // namespace App::Combat

/*
 * Tests the three powers of the magic shield: a defense that blocks damage, an attack storm and a
 * shock wave. Each is built from a plain ability with chosen costs, so the results depend on the
 * controller and not on a particular power. The tests reach them by the key, by direct calls and
 * through the fight controller, which can start the storm in place of a move and release the shock
 * wave on an effect event. All of them share one energy pool, and running low on it ends the
 * shield and the storm together.
 */
#include <memory>

#include <gtest/gtest.h>

#include "combat/AdvancedFightController.h"
#include "combat/abilities/Ability.h"
#include "combat/fight/FightMovementDefinitions.h"
#include "combat/fight/FightMovementHandler.h"
#include "combat/magic/MagicController.h"
#include "combat/magic/MagicShield.h"
#include "combat/tests/fixtures/KeyboardPlayerGround.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Layers.h"
#include "foundation/health/EnergyScript.h"
#include "foundation/health/Health.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"

namespace App::Combat {
namespace {

using Engine::KeyCode;

// A power with the framework's own behaviour only.
class PlainAbility : public Abilities::Ability {};

std::shared_ptr<Engine::Template> PlainAbilityTemplate(float minEnergy, float drainPerSecond, bool canMove) {
    // The settings are captured by value because the template runs this later, when the arguments
    // of the call are gone.
    return std::make_shared<Engine::Template>("Power", [=](Engine::GameObject& root) {
        auto* ability = root.AddComponent<PlainAbility>();
        ability->MinEnergyRequired = minEnergy;
        ability->EnergyDrain = drainPerSecond;
        ability->CanMove = canMove;
        ability->Radius = 10.0f;
    });
}

// The player with a magic shield whose defense costs 0.1 of the pool a second, whose attack holds still and whose
// shock wave is free; the MagicShield key is U.
class MagicShieldTest : public App::Testing::PlayerTestScene {
protected:
    MagicShieldTest() : PlayerTestScene(false) {
        Testing::BuildKeyboardPlayerGround();
        // Built once and shared by the tests; each test instantiates its own player from it.
        static const Engine::Template player("Player", [](Engine::GameObject& root) {
            Player::AssembleHumanoid(root);
            Player::AssemblePlayer(root);
            root.AddComponent<MagicController>();
            auto* magic = root.AddComponent<MagicShield>();
            magic->defenseAbilityPrefab = PlainAbilityTemplate(0.2f, 0.1f, true);
            // The attack may not move and drains nothing, so a blocked movement points to the
            // storm, and a falling pool to the defense.
            magic->attackAbilityPrefab = PlainAbilityTemplate(0.2f, 0.0f, false);
            magic->shockWaveAbilityPrefab = PlainAbilityTemplate(0.2f, 0.0f, true);
        });
        Engine::GameObject* go = Engine::Instantiate(player, glm::vec3(0.0f));
        cameraRig = Camera::BuildCameraRig();
        StepSeconds(0.5f);
        magic = go->GetComponent<MagicShield>();
        health = go->GetComponent<Health>();
        energy = go->GetComponent<EnergyScript>();
        // Recovery is off so that the measured drain is the defense's cost alone.
        energy->SetRecoverySpeed(0.0f);
    }

    // A body on the enemies' layer, near enough for the storm.
    static void PlaceEnemyNearby() {
        auto* enemy = Engine::GameObject::Create("Enemy");
        // Three metres away, well inside the radius of 10 given to the powers.
        enemy->Transform().SetPosition({3.0f, 1.0f, 0.0f});
        enemy->AddComponent<Engine::BoxCollider>();
        enemy->SetLayer(Layers::Enemy);
    }

    MagicShield* magic = nullptr;
    Health* health = nullptr;
    EnergyScript* energy = nullptr;
};

TEST_F(MagicShieldTest, TheShieldKeepsOffEveryDamageAndDrainsEnergyUntilSwitchedOff) {
    ASSERT_NE(magic->DefenseAbility(), nullptr);
    TapKey(KeyCode::U);
    ASSERT_TRUE(magic->ShieldActivated());
    const float full = health->GetCurrentHealth();
    for (const int type : {DamageTypes::Punch, DamageTypes::Shot, DamageTypes::Burn, DamageTypes::Laser,
                           DamageTypes::Electricity})
        health->ApplyDamage(30.0f, type, nullptr);
    EXPECT_EQ(health->GetCurrentHealth(), full) << "no damage of any type";

    const float before = energy->GetCurrentEnergy();
    StepSeconds(1.0f);
    // One second at 0.1 a second takes a tenth of the pool; a cost charged per frame would be many
    // times larger.
    EXPECT_NEAR(before - energy->GetCurrentEnergy(), 0.1f, 0.01f) << "a rate per second";

    TapKey(KeyCode::U);
    EXPECT_FALSE(magic->ShieldActivated()) << "the key again switches it off";
    // The same punch hurts now, which shows that the shield had blocked it and not some other
    // protection.
    health->ApplyDamage(30.0f, DamageTypes::Punch, nullptr);
    EXPECT_LT(health->GetCurrentHealth(), full);
}

TEST_F(MagicShieldTest, LowEnergyStopsTheShieldAndTheStormInTheSameFrame) {
    TapKey(KeyCode::U);
    // Activated directly, since ActivateLightningStorm would refuse with no enemy around.
    magic->AttackAbility()->Activate(glm::vec3(0.0f));
    ASSERT_TRUE(magic->ShieldActivated());
    // The block comes from the storm, as the defense was built with CanMove set.
    EXPECT_TRUE(magic->IsMovementBlocked());
    EXPECT_TRUE(magic->IsInjuryBlockRequest());
    // Consumes all but 0.04 of the pool, well under the 0.2 that the powers require.
    energy->ConsumeEnergy(energy->CurrentEnergy() - 0.04f * energy->MaxEnergy());
    // A single frame must end both powers; the movement block has to go with the storm, or the
    // player would stay stuck.
    Step();
    EXPECT_FALSE(magic->ShieldActivated());
    EXPECT_FALSE(magic->AttackAbility()->IsRunning());
    EXPECT_FALSE(magic->IsMovementBlocked());

    TapKey(KeyCode::U);
    EXPECT_FALSE(magic->ShieldActivated()) << "below the shield's minimum energy";
}

TEST_F(MagicShieldTest, TheStormNeedsAnEnemyWithinItsRadius) {
    EXPECT_FALSE(magic->ActivateLightningStorm()) << "nobody around";
    PlaceEnemyNearby();
    // The new enemy gets one frame in the scene before the storm searches for it.
    Step();
    EXPECT_TRUE(magic->ActivateLightningStorm());
    EXPECT_TRUE(magic->AttackAbility()->IsRunning());
    // A second call is refused while the storm runs, so the return value tells whether this call
    // started it.
    EXPECT_FALSE(magic->ActivateLightningStorm()) << "already running";
}

// A move named as a storm move is the storm itself: the fight starts the storm instead of playing the move. The
// effect event of a move releases the shock wave.
TEST_F(MagicShieldTest, TheFightCallsTheStormForAStormMoveWithoutPlayingItAndTheShockWaveOnTheEffectEvent) {
    auto* fight = magic->GetComponent<AdvancedFightController>();
    ASSERT_NE(fight, nullptr);
    ASSERT_NE(fight->movementDefinitions, nullptr);
    // Every known move is listed as a storm move, so the test holds whichever move the fight
    // picks.
    for (const auto& move : fight->movementDefinitions->definitions) fight->magicShieldNames.push_back(move.tid);
    PlaceEnemyNearby();
    Step();
    fight->Run();
    fight->Control(true, true, false);
    EXPECT_TRUE(magic->AttackAbility()->IsRunning()) << "the storm move called the storm";
    // No current definition means that the movement handler was never given the move to play.
    EXPECT_EQ(fight->MovementHandler().Definition(), nullptr) << "the storm move was played";

    ASSERT_NE(magic->ShockWaveAbility(), nullptr);
    // Still idle after the storm has started: the shock wave waits for the effect event and is not
    // tied to the storm.
    EXPECT_FALSE(magic->ShockWaveAbility()->IsRunning());
    fight->OnEffectStart("");
    EXPECT_TRUE(magic->ShockWaveAbility()->IsRunning());
}

}  // namespace
}  // namespace App::Combat

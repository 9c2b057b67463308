/*
 * Checks a trigger-shaped frost beam that freezes people after a second inside it and paralyses
 * vehicles at once. The fixture builds the beam with an ice template, and the tests place targets
 * in the trigger or move them out while stepping the clock. Step lengths are set against the
 * one-second delay, so each sum of steps falls clearly on one side of it.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "combat/abilities/IceCrystalAbilityEffect.h"
#include "combat/magic/FrostBeam.h"
#include "combat/tests/fixtures/BurnableTargets.h"
#include "combat/tests/fixtures/ParalysisProbe.h"
#include "foundation/classification/WhoIsInitializer.h"
#include "foundation/effects/EffectsManager.h"
#include "foundation/effects/GameplayEffect.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"

namespace App::Combat {
namespace {

using Abilities::IceCrystalAbilityEffect;

using Testing::ParalysisProbe;

// A frost beam along +z from the origin, with the effect pools and a long-lasting ice block.
class FrostBeamTest : public Engine::EngineTest {
protected:
    // The trigger is 20 long and centred at z = 10, so it covers z from 0 to 20. Targets at 5, 8
    // and 10 are inside, and -30 is well outside.
    FrostBeamTest() {
        Tags::DeclareAll();
        Engine::GameObject::Create("WhoIsInitializer")->AddComponent<WhoIsInitializer>();
        auto* pool = Engine::GameObject::Create("Pool");
        Engine::GameObject::Create("Effects", &pool->Transform())->AddComponent<Effects::EffectsManager>();
        auto* object = Engine::GameObject::Create("Beam");
        object->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        auto* trigger = object->AddComponent<Engine::BoxCollider>();
        trigger->SetSize({2.0f, 4.0f, 20.0f});
        trigger->SetCenter({0.0f, 1.0f, 10.0f});
        trigger->SetIsTrigger(true);
        beam = object->AddComponent<FrostBeam>();
        beam->frostEffect = std::make_shared<Engine::Template>("Ice", [](Engine::GameObject& root) {
            // The 30 s of ice outlast the 2.9 s of the longest test, so no thaw can interfere with
            // the checks for a repeated freeze.
            root.AddComponent<Effects::GameplayEffect>();
            root.AddComponent<IceCrystalAbilityEffect>()->duration = 30.0f;
        });
        Step();
    }

    static Engine::GameObject& Enemy(const char* name, float z) {
        return Testing::MakeBurnablePerson(name, {0.0f, 0.0f, z})->GameObject();
    }

    FrostBeam* beam;
};

// Each enemy keeps its own timer: one walking out before its second is up is spared, without sparing the
// one that stays; an enemy frozen once is not frozen again while its ice block holds.
TEST_F(FrostBeamTest, EachEnemyInTheBeamIsFrozenAfterItsOwnSecondInside) {
    Engine::GameObject& stays = Enemy("Stays", 5.0f);
    Engine::GameObject& leaves = Enemy("Leaves", 10.0f);
    StepSeconds(0.5f);
    EXPECT_EQ(beam->PendingFreezes(), 2u);
    // Leaves halfway through the delay. After another 0.7 s the one that stayed has been inside
    // for 1.2 s and must be frozen.
    leaves.Transform().SetPosition({0.0f, 0.0f, -30.0f});
    StepSeconds(0.7f);
    EXPECT_TRUE(IceCrystalAbilityEffect::IsFrozen(stays)) << "another enemy leaving cancelled this freeze";
    EXPECT_FALSE(IceCrystalAbilityEffect::IsFrozen(leaves));
    EXPECT_EQ(beam->PendingFreezes(), 0u);

    // Out and back in while frozen: the ice block already holds it.
    stays.Transform().SetPosition({0.0f, 0.0f, -30.0f});
    StepSeconds(0.2f);
    stays.Transform().SetPosition({0.0f, 0.0f, 5.0f});
    // Longer than the delay, so a new timer would have run out and laid a second ice block.
    StepSeconds(1.5f);
    EXPECT_EQ(beam->PendingFreezes(), 0u);
    EXPECT_EQ(Engine::FindObjectsOfType<IceCrystalAbilityEffect>().size(), 1u);
}

// 0.5 s before the switch and 0.7 s after it add up to 1.2 s, enough for a timer that had been
// kept. A timer started afresh has only 0.7 s and cannot have fired yet.
TEST_F(FrostBeamTest, SwitchingTheBeamOffDropsEveryTimingFreeze) {
    Engine::GameObject& enemy = Enemy("Enemy", 5.0f);
    StepSeconds(0.5f);
    beam->GameObject().SetActive(false);
    StepSeconds(0.1f);
    beam->GameObject().SetActive(true);
    StepSeconds(0.7f);
    EXPECT_FALSE(IceCrystalAbilityEffect::IsFrozen(enemy));
}

// A tenth of a second is far too short for the delay used on people. Each probe must hold exactly
// one entry, so neither component is skipped and neither is paralysed twice.
TEST_F(FrostBeamTest, AVehicleInTheBeamIsParalysedAtOnceThroughEachOfItsParalysables) {
    auto* car = Engine::GameObject::Create("Car");
    car->SetTag(Tags::Vehicle);
    car->Transform().SetPosition({0.0f, 0.5f, 8.0f});
    car->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    car->AddComponent<Engine::BoxCollider>()->SetSize({1.6f, 1.2f, 3.0f});
    auto* first = car->AddComponent<ParalysisProbe>();
    auto* second = car->AddComponent<ParalysisProbe>();
    StepSeconds(0.1f);
    EXPECT_EQ(first->paralyzedFor, std::vector<float>{10.0f});
    EXPECT_EQ(second->paralyzedFor, std::vector<float>{10.0f});
}

}  // namespace
}  // namespace App::Combat

/*
 * Runs three abilities through their life: a lightning storm around the player, a shock wave left
 * where it went off, and a shield that soaks up damage. Each is made from a template, bound to its
 * owner by BoundUnder and started with Activate, and its end is read from IsRunning. The storm
 * takes a second call, ActivateEffect, before it hits anything. The wave lends its parts to the
 * world and takes them back when its time is up, while the shield ends when its capacity is spent.
 */
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "combat/ProgressiveExplosion.h"
#include "combat/abilities/AbilityAbsorbShield.h"
#include "combat/abilities/AbilityShockWave.h"
#include "combat/abilities/LightningStormAbility.h"
#include "combat/elements/MeshSurfaceEffect.h"
#include "combat/tests/fixtures/BurnableTargets.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/effects/ParticlesGroup.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/EngineTest.h"
#include "player/PlayerModel.h"
#include "player/RagdollHelper.h"
#include "player/tests/HumanoidTestScene.h"

namespace App::Abilities {
namespace {

// Instantiates an ability under its owner and binds it, as the owners of these abilities do.
template <class T>
T& BoundUnder(const Engine::Template& prefab, Engine::GameObject& owner) {
    // The ability is placed at the owner's position with no rotation (w comes first in the
    // quaternion) and becomes his child. The prefab's root must carry a T, because the component
    // is used unchecked. Initialize has to run before Activate, as it tells the ability who owns
    // it.
    auto* ability = Engine::Instantiate(prefab, owner.Transform().Position(), {1, 0, 0, 0}, &owner.Transform())
                        ->GetComponent<T>();
    ability->Initialize(owner);
    return *ability;
}

// The storm on the scene's player, with a humanoid that feels electricity and a car with a driver to hit.
class LightningStormAbilityTest : public Engine::EngineTest {
protected:
    static constexpr float Radius = 3.0f;

    LightningStormAbilityTest()
        : prefab("Storm", [](Engine::GameObject& root) {
              auto* storm = root.AddComponent<LightningStormAbility>();
              storm->Radius = Radius;
              root.AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
              storm->effect = Engine::GameObject::Create("StormEffect", &root.Transform());
          }) {
        // The scene comes first, since the player and his position are read from it. The storm is
        // bound after one frame, to a player who is already running.
        Testing::BuildHumanoidTestScene();
        player = ServiceLocator::GetPlayerModel().PlayerObject();
        origin = player->Transform().Position();
        Step();
        storm = &BoundUnder<LightningStormAbility>(prefab, *player);
    }

    // A humanoid with electric effects, every electricity hit it takes counted per physics step.
    Health* Human(const glm::vec3& offset) {
        auto* human = Engine::Instantiate(Testing::TestHumanoid(), origin + offset);
        human->SetTag(Tags::Enemy);
        auto* shock = Engine::GameObject::Create("Shock", &human->Transform());
        auto* fire = human->GetComponent<Combat::HumanFireManager>();
        // Uses the humanoid's own fire manager if it has one, so that no second one is added.
        if (!fire) fire = human->AddComponent<Combat::HumanFireManager>();
        fire->SetElectricEffects(shock->AddComponent<Combat::MeshSurfaceEffect>(),
                                 shock->AddComponent<Particles::ParticlesGroup>());
        auto* health = human->GetComponent<Health>();
        // Counts only electricity that comes from the player. The key is the physics time, so two
        // hits within one step fall on the same entry and make it 2. All humans share the map, so
        // a hit on someone outside the storm raises the counts as well.
        health->OnDamage.Add([this](float, int type, Engine::GameObject* from) {
            if (type == DamageTypes::Electricity && from == player) ++electricHitsByStep[Engine::Time::FixedTime()];
        });
        return health;
    }

    // Skips the wait between the start and the strike by calling both one after the other.
    void MakeLive() {
        storm->Activate({});
        storm->ActivateEffect();
    }

    Engine::Template prefab;
    Engine::GameObject* player;
    glm::vec3 origin;
    LightningStormAbility* storm;
    std::map<double, int> electricHitsByStep;
};

TEST_F(LightningStormAbilityTest, WithOnlyACarInRangeItHurtsTheCarUntilTheFirstCheckAndEnds) {
    auto* car = Combat::Testing::MakeBurnableVehicle("Car", origin + glm::vec3(2.0f, 0.0f, 0.0f), true);
    auto* carHealth = car->GetComponent<Health>();
    auto* driverFire = car->driver->GetComponent<Combat::HumanFireManager>();
    // Started but not yet live: it counts as running, but the effect is hidden and for 0.3 s
    // nothing is hurt.
    storm->Activate({});
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(carHealth->GetCurrentHealth(), 1.0f) << "nothing is hit before the storm is live";
    EXPECT_TRUE(storm->IsRunning());
    EXPECT_FALSE(storm->effect->ActiveSelf());

    const float full = carHealth->GetCurrentHealthNumeric();
    storm->ActivateEffect();
    EXPECT_TRUE(storm->effect->ActiveSelf());
    // The storm looks for living humans about half a second after going live. 0.4 s is before that
    // check, and the further 0.15 s makes 0.55 s and passes it. The car's driver does not keep the
    // storm going.
    StepSeconds(0.4f);
    EXPECT_TRUE(storm->IsRunning());
    StepSeconds(0.15f);
    EXPECT_FALSE(storm->IsRunning()) << "no living human at the check";
    EXPECT_FALSE(storm->effect->ActiveSelf());
    // 100 * 0.5 = 50 points. With physics steps of 0.02 s each step costs 2 points, so the
    // tolerance of 2.5 allows for one step more or less.
    EXPECT_NEAR(full - carHealth->GetCurrentHealthNumeric(), 50.0f, 2.5f) << "100 per second for half a second";
    EXPECT_GT(driverFire->HeatValue(), 0.0f);
}

TEST_F(LightningStormAbilityTest, ALivingHumanKeepsItGoingAndIsHitOncePerPhysicsStep) {
    // 1.5 m is inside the radius of 3 m; the second human stands at 5 m and has to stay untouched.
    Health* human = Human({1.5f, 0.0f, 0.0f});
    Health* outside = Human({Radius + 2.0f, 0.0f, 0.0f});
    Step(2);
    MakeLive();
    StepSeconds(1.6f);
    EXPECT_TRUE(storm->IsRunning());
    EXPECT_TRUE(human->GetComponent<Player::RagdollHelper>()->Ragdolled());
    EXPECT_TRUE(human->GetComponent<Combat::HumanFireManager>()->IsElectrified());
    EXPECT_FALSE(outside->GetComponent<Player::RagdollHelper>()->Ragdolled());
    // An empty map would pass the loop below without checking anything. Its size also serves as
    // the number of damaging steps: 80 steps at a maximum of 100 health would cost 100 * 0.25 *
    // 0.02 * 80 = 40.
    ASSERT_FALSE(electricHitsByStep.empty());
    for (const auto& [step, hits] : electricHitsByStep) EXPECT_EQ(hits, 1) << "step at " << step;
    // 0.25 of the maximum health per second.
    EXPECT_NEAR(human->MaxHealth() - human->GetCurrentHealthNumeric(),
                human->MaxHealth() * 0.25f * 0.02f * static_cast<float>(electricHitsByStep.size()), 0.01f);

    human->Kill(0);
    // Long enough for another check to come round and find no living human.
    StepSeconds(1.1f);
    EXPECT_FALSE(storm->IsRunning()) << "a dead human does not keep it alive";
}

TEST_F(LightningStormAbilityTest, TheOwnerKnockedDownEndsItAtOnceAndStandingUpDoesNotRestartIt) {
    // A living human in range keeps the storm going, so the owner's fall is the only thing here
    // that can end it.
    Human({1.5f, 0.0f, 0.0f});
    Step(2);
    MakeLive();
    Step(5);
    auto* ragdoll = player->GetComponent<Player::RagdollHelper>();
    // The storm ends inside this call, with no frame in between, and its trigger goes off with it.
    ragdoll->SetRagdolled(true);
    EXPECT_FALSE(storm->IsRunning());
    EXPECT_FALSE(storm->GetComponent<Engine::SphereCollider>()->Enabled());
    ragdoll->SetRagdolled(false);
    Step(5);
    EXPECT_FALSE(storm->IsRunning());
}

class AbilityShockWaveTest : public Engine::EngineTest {};

TEST_F(AbilityShockWaveTest, GoesOffAtTheOwnersHeightAndStaysThereWhileItRuns) {
    Tags::DeclareAll();
    Engine::GameObject::Create("WhoIsInitializer")->AddComponent<WhoIsInitializer>();
    const Engine::Template prefab("ShockWave", [](Engine::GameObject& root) {
        root.AddComponent<AbilityShockWave>()->Duration = 1.0f;
        Engine::GameObject::Create("Blast", &root.Transform())->AddComponent<Combat::ProgressiveExplosion>();
        Engine::GameObject::Create("Effect", &root.Transform());
    });
    auto* owner = Engine::GameObject::Create("Owner");
    owner->Transform().SetPosition({0.0f, 5.0f, 0.0f});
    auto& wave = BoundUnder<AbilityShockWave>(prefab, *owner);
    Combat::ProgressiveExplosion* blast = wave.Explosion();
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(wave.Effect(), nullptr);
    // Both parts hang directly on the owner while the wave is idle, not on the ability's own
    // object.
    for (Engine::Transform* piece : {&blast->Transform(), wave.Effect()}) {
        EXPECT_EQ(piece->Parent(), &owner->Transform()) << "parked with the owner";
        EXPECT_FALSE(piece->GameObject().ActiveSelf());
    }

    wave.Activate({3.0f, 0.0f, 4.0f});
    // The blast's origin takes x and z from the target point and the height from the owner: (3, 0,
    // 4) with the owner at 5 m gives (3, 5, 4). The parts themselves stay at the target's own
    // height.
    EXPECT_EQ(blast->Origin(), glm::vec3(3.0f, 5.0f, 4.0f));
    // Moved while the wave runs, to show that the parts no longer follow him.
    owner->Transform().SetPosition({10.0f, 5.0f, 0.0f});
    Step(30);
    for (Engine::Transform* piece : {&blast->Transform(), wave.Effect()}) {
        EXPECT_EQ(piece->Parent(), nullptr);
        EXPECT_TRUE(piece->GameObject().ActiveSelf());
        EXPECT_EQ(piece->Position(), glm::vec3(3.0f, 0.0f, 4.0f)) << "left where it went off";
    }

    // Together with the 30 frames above this passes the wave's duration of one second. The parts
    // are back with the owner and at his new position, not at the one he had when the wave
    // started.
    Step(40);
    EXPECT_FALSE(wave.IsRunning());
    for (Engine::Transform* piece : {&blast->Transform(), wave.Effect()}) {
        EXPECT_EQ(piece->Parent(), &owner->Transform());
        EXPECT_FALSE(piece->GameObject().ActiveSelf());
        EXPECT_EQ(piece->Position(), glm::vec3(10.0f, 5.0f, 0.0f));
    }
}

class AbilityAbsorbShieldTest : public Engine::EngineTest {};

TEST_F(AbilityAbsorbShieldTest, SoaksUpHitsUntilTheCapacityIsUsedUpForGood) {
    const Engine::Template prefab("Shield", [](Engine::GameObject& root) {
        auto* shield = root.AddComponent<AbilityAbsorbShield>();
        shield->Radius = 4.0f;
        Engine::GameObject::Create("Effect", &root.Transform())->SetActive(false);
    });
    auto* owner = Engine::GameObject::Create("Mech");
    auto& shield = BoundUnder<AbilityAbsorbShield>(prefab, *owner);
    Engine::Transform* effect = shield.Transform().Find("Effect");
    // The effect is scaled by the shield's radius, and binding has already switched on what the
    // template left inactive.
    EXPECT_EQ(effect->LocalScale(), glm::vec3(4.0f));
    EXPECT_TRUE(effect->GameObject().ActiveSelf());
    // A refused hit costs nothing: the capacity is still full on the next line.
    EXPECT_FALSE(shield.AbsorbDamage(100.0f)) << "not running";
    EXPECT_FLOAT_EQ(shield.Capacity(), 3000.0f);

    shield.Activate({});
    struct Hit {
        float damage;
        bool absorbed;
        float left;
    };
    // 3000 - 1000 = 2000 and 2000 - 1500 = 500. The last hit of 600 is more than the 500 left, so
    // it is not absorbed, yet it uses up the rest; the capacity stops at zero and the shield goes
    // down.
    for (const Hit hit : {Hit{1000.0f, true, 2000.0f}, Hit{1500.0f, true, 500.0f}, Hit{600.0f, false, 0.0f}}) {
        EXPECT_EQ(shield.AbsorbDamage(hit.damage), hit.absorbed) << hit.damage;
        EXPECT_FLOAT_EQ(shield.Capacity(), hit.left) << hit.damage;
    }
    EXPECT_FALSE(shield.IsRunning());
    // Sixty frames give the capacity time to come back, but it does not, and Activate then leaves
    // the shield off.
    Step(60);
    EXPECT_FALSE(shield.CanActivate());
    shield.Activate({});
    EXPECT_FALSE(shield.IsRunning());
}

}  // namespace
}  // namespace App::Abilities

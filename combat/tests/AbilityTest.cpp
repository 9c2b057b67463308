/*
 * Tests the timing of a single ability, the way the manager chooses, charges and aims abilities,
 * and the edges of effects and the collision monitor. A probe ability counts its hook calls and
 * lets a test switch its conditions off, and templates build probes from a small set of values.
 * The basic fixture binds probes to an owner directly; the derived one has a manager instantiate
 * them for a character that stays inactive until the test calls Start. Tests then advance time in
 * explicit steps and read the probes' counters.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "combat/abilities/Ability.h"
#include "combat/abilities/AbilityEffect.h"
#include "combat/abilities/AbilityManager.h"
#include "combat/abilities/CollisionMonitor.h"
#include "combat/shooting/VirtualTarget.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/EnergyScript.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collision.h"
#include "platform/testing/EngineTest.h"

namespace App::Abilities {
namespace {

// An ability that records what the base hands to its hooks.
class ProbeAbility : public Ability {
public:
    // The answer of OnHasValidConditions; a test clears it to hold the probe back.
    bool conditions = true;
    int activations = 0;
    int deactivations = 0;
    glm::vec3 lastPosition{0.0f};
    // Captured inside the hook, because after Activate returns it would no longer show whether the
    // object was visible and running before the hook was called.
    bool shownAndRunningWhenActivated = false;

protected:
    void OnActivated(const glm::vec3& position) override {
        ++activations;
        lastPosition = position;
        shownAndRunningWhenActivated = GameObject().ActiveSelf() && IsRunning();
    }
    void OnDeactivated() override {
        // The base hook still runs, so counting adds to its work and does not replace it.
        Ability::OnDeactivated();
        ++deactivations;
    }
    bool OnHasValidConditions() const override { return conditions; }
};

// Zeros mean no limits: the probe runs until deactivated, can be reused at once, has no maximum
// range and costs nothing.
struct ProbeValues {
    float duration = 0.0f;
    float reuseTime = 0.0f;
    float castTime = 0.0f;
    bool useTargetPosition = false;
    float minEnergy = 0.0f;
    float maxRange = 0.0f;
    float energyDrain = 0.0f;
};

std::shared_ptr<Engine::Template> ProbeTemplate(const std::string& name, ProbeValues values) {
    // The values are captured by copy, because the builder runs at instantiation, after this
    // function's parameter is gone.
    return std::make_shared<Engine::Template>(name, [values](Engine::GameObject& root) {
        auto* probe = root.AddComponent<ProbeAbility>();
        probe->Duration = values.duration;
        probe->ReuseTime = values.reuseTime;
        probe->CastTime = values.castTime;
        probe->UseTargetPosition = values.useTargetPosition;
        probe->MinEnergyRequired = values.minEnergy;
        probe->MaxRange = values.maxRange;
        probe->EnergyDrain = values.energyDrain;
        // Any value other than 0 would do, since 0 is what AnimParam reports when nothing is
        // published.
        probe->m_AnimParam = 7;
        // The activation sound is played through this source, and a test counts its one-shots.
        root.AddComponent<Engine::AudioSource>();
    });
}

class AbilityTest : public Engine::EngineTest {
protected:
    AbilityTest() {
        Tags::DeclareAll();
        owner = Engine::GameObject::Create("Owner");
        owner->Transform().SetPosition({1.0f, 0.0f, 1.0f});
    }

    ProbeAbility& Bound(ProbeValues values) {
        auto prefab = ProbeTemplate("Probe", values);
        // The fixture keeps a share of the template, so it lives on after this call returns.
        prefabs.push_back(prefab);
        auto* probe = Engine::Instantiate(*prefab)->GetComponent<ProbeAbility>();
        probe->Initialize(*owner);
        return *probe;
    }

    Engine::GameObject* owner;
    std::vector<std::shared_ptr<Engine::Template>> prefabs;
};

TEST_F(AbilityTest, InitializeBindsTheOwnerAndHidesTheAbility) {
    ProbeAbility& probe = Bound({});
    EXPECT_EQ(probe.Owner(), owner);
    EXPECT_FALSE(probe.GameObject().ActiveSelf());
    EXPECT_EQ(probe.Transform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(probe.IsRunning());
    // Being hidden does not stop an ability from being activated.
    EXPECT_TRUE(probe.CanActivate());
}

TEST_F(AbilityTest, RunsItsDurationPublishesItsCastAndThenWaitsOutItsReuse) {
    // The reuse delay counts from the end of the run, at about 1.0 s, and so ends at about 3.0 s.
    // The steps below look at 0.6 s (cast over, still running), 1.1 s (run over), 2.9 s (still
    // refused) and 3.2 s (free). A delay counted from the activation would already be over at 2.9
    // s.
    ProbeAbility& probe = Bound({.duration = 1.0f, .reuseTime = 2.0f, .castTime = 0.5f});
    probe.ActivationSound = Engine::AudioClip::Create("Zap", 100, 1, 44100);
    probe.Activate({3.0f, 0.0f, 4.0f});
    EXPECT_TRUE(probe.shownAndRunningWhenActivated);
    EXPECT_EQ(probe.lastPosition, glm::vec3(3.0f, 0.0f, 4.0f));
    EXPECT_EQ(probe.AnimParam(), 7);
    EXPECT_EQ(probe.GetComponent<Engine::AudioSource>()->OneShots().size(), 1u);
    EXPECT_FALSE(probe.CanActivate());

    StepSeconds(0.6f);
    EXPECT_TRUE(probe.IsRunning());
    EXPECT_EQ(probe.AnimParam(), 0) << "the cast is over";

    StepSeconds(0.5f);
    EXPECT_FALSE(probe.IsRunning());
    EXPECT_FALSE(probe.GameObject().ActiveSelf());
    EXPECT_EQ(probe.deactivations, 1);

    probe.Activate({});
    EXPECT_EQ(probe.activations, 1) << "refused during the reuse delay";
    StepSeconds(1.8f);
    EXPECT_FALSE(probe.CanActivate());
    StepSeconds(0.3f);
    EXPECT_TRUE(probe.CanActivate());
}

TEST_F(AbilityTest, WithoutDurationItRunsUntilDeactivatedAndAnIdleDeactivateStartsNoReuse) {
    ProbeAbility& probe = Bound({.reuseTime = 2.0f});
    // Nothing is running yet, so this call must neither reach the hook nor start the 2 s delay.
    probe.Deactivate();
    EXPECT_EQ(probe.deactivations, 0);
    EXPECT_TRUE(probe.CanActivate()) << "no reuse delay without a run";

    probe.Activate({});
    StepSeconds(5.0f);
    EXPECT_TRUE(probe.IsRunning());
    EXPECT_EQ(probe.AnimParam(), 7) << "without a cast time it is published until the end";
    probe.Deactivate();
    EXPECT_EQ(probe.AnimParam(), 0);
    EXPECT_FALSE(probe.CanActivate());

    // The delay has run out after 2.1 s, so from then on only the conditions can be the reason for
    // a refusal.
    probe.conditions = false;
    StepSeconds(2.1f);
    EXPECT_FALSE(probe.CanActivate()) << "its own conditions also hold it back";
    probe.Activate({});
    EXPECT_EQ(probe.activations, 1);
}

// The manager on a character with energy and hit points, the aim point service in the scene.
class AbilityManagerTest : public AbilityTest {
protected:
    AbilityManagerTest() {
        // The control mode is static state shared by all tests. Keyboard mode lets the simulated
        // keys count, and the destructor sets touch again so that the choice does not leak into
        // other tests.
        InputUtils::SetControlMode(ControlMode::keyboard);
        aim = Engine::GameObject::Create("VirtualTarget")->AddComponent<Combat::VirtualTarget>();
        character = Engine::GameObject::Create("Character");
        // Inactive while it is put together, so that the manager begins its work only after Start
        // has filled the template lists.
        character->SetActive(false);
        health = character->AddComponent<Health>();
        health->SetMaxHealth(200.0f);
        energy = character->AddComponent<EnergyScript>();
        energy->SetMaxEnergy(100.0f);
        // Without recovery the energy changes only by what is consumed, which lets the tests
        // compare exact amounts.
        energy->SetRecoverySpeed(0.0f);
        manager = character->AddComponent<AbilityManager>();
    }
    ~AbilityManagerTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    void Start(std::vector<ProbeValues> active, std::vector<ProbeValues> passive = {}) {
        for (const ProbeValues& values : active) manager->activeAbilitiesPrefabs.push_back(ProbeTemplate("Active", values));
        for (const ProbeValues& values : passive)
            manager->passiveAbilitiesPrefabs.push_back(ProbeTemplate("Passive", values));
        character->SetActive(true);
        // One frame lets the manager make its instances before the test asks for them.
        Step();
    }

    // The index is a place in the manager's list, which need not follow the order of the
    // templates; a test that cares must tell the probes apart by their values.
    ProbeAbility& Active(int index) { return static_cast<ProbeAbility&>(*manager->Actives()[index].Get()); }
    ProbeAbility& Passive(int index) { return static_cast<ProbeAbility&>(*manager->Passives()[index].Get()); }
    int RunningActives() {
        int running = 0;
        for (const auto& ability : manager->Actives()) running += ability->IsRunning() ? 1 : 0;
        return running;
    }

    // Steps once with the key down and once with it up, so that the next tap counts as a new
    // press.
    void Tap(Engine::KeyCode key) {
        input.SetKey(key, true);
        Step();
        input.SetKey(key, false);
        Step();
    }
    void PressAbility() { Tap(Engine::KeyCode::Return); }

    Engine::InputSystem& input = world.Module<Engine::InputSystem>();
    Combat::VirtualTarget* aim;
    Engine::GameObject* character;
    Health* health;
    EnergyScript* energy;
    AbilityManager* manager;
};

TEST_F(AbilityManagerTest, MakesOneBoundInstanceOfEveryTemplateAtTheSceneRoot) {
    Start({{}, {}}, {{}});
    ASSERT_EQ(manager->Actives().size(), 2u);
    ASSERT_EQ(manager->Passives().size(), 1u);
    for (ProbeAbility* ability : {&Active(0), &Active(1), &Passive(0)}) {
        EXPECT_EQ(ability->Owner(), character);
        // The instances are not children of the character, so they do not move along with it
        // through the hierarchy.
        EXPECT_EQ(ability->Transform().Parent(), nullptr);
    }
}

TEST_F(AbilityManagerTest, ATemplateWithoutAnAbilityIsReportedAndLeftOut) {
    // The faulty template comes before the valid one, so the test also shows that reporting it
    // does not keep the rest from being made.
    manager->activeAbilitiesPrefabs.push_back(std::make_shared<Engine::Template>("Empty", [](Engine::GameObject&) {}));
    Start({{}});
    EXPECT_EQ(manager->Actives().size(), 1u);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Ability template 'Empty' has no Ability component."));
}

TEST_F(AbilityManagerTest, ThePressStartsOneQualifyingAbilityAndHoldingStartsNoOther) {
    // Neither probe has a duration, so a started one keeps running and a second start would show
    // up as a count of 2.
    Start({{}, {}});
    input.SetKey(Engine::KeyCode::Return, true);
    Step(2);
    EXPECT_EQ(RunningActives(), 1);
    Step(30);
    EXPECT_EQ(RunningActives(), 1) << "held, not pressed again";
    input.SetKey(Engine::KeyCode::Return, false);
    Step();
    // The first ability is still running, so a new press has to pass over it and start the other.
    PressAbility();
    EXPECT_EQ(RunningActives(), 2);
}

TEST_F(AbilityManagerTest, TheShuffleDecidesWhichQualifyingAbilityStarts) {
    Start({{}, {}});
    ProbeAbility* first = &Active(0);
    ProbeAbility* second = &Active(1);
    // If each press were an independent fair draw, one of the two would be left out of all 12 with
    // a chance of 2 / 4096, about 0.05 percent.
    for (int press = 0; press < 12; ++press) {
        PressAbility();
        ASSERT_NE(first->IsRunning(), second->IsRunning());
        // Both are stopped, since calling this on the idle one has no effect. With no reuse delay
        // either can be chosen at the next press.
        first->Deactivate();
        second->Deactivate();
    }
    EXPECT_NE(first->activations, 0);
    EXPECT_NE(second->activations, 0);
}

TEST_F(AbilityManagerTest, TooLittleEnergySkipsToTheNextAbilityAndThePriceIsTakenOnce) {
    Start({{.minEnergy = 0.3f, .energyDrain = 0.1f}, {.minEnergy = 0.2f, .energyDrain = 0.25f}});
    // A fraction of 0.29 is below the 0.3 that one probe needs and above the other's 0.2. The
    // other then costs 0.25 * 100 = 25 and leaves 4; charging the refused probe as well would take
    // another 10.
    energy->ConsumeEnergy(71.0f);  // 29 left
    PressAbility();
    ProbeAbility& picky = Active(0).MinEnergyRequired == 0.3f ? Active(0) : Active(1);
    ProbeAbility& modest = &picky == &Active(0) ? Active(1) : Active(0);
    EXPECT_FALSE(picky.IsRunning());
    EXPECT_TRUE(modest.IsRunning());
    EXPECT_FLOAT_EQ(energy->CurrentEnergy(), 4.0f) << "0.25 of the maximum of 100";

    modest.Deactivate();
    // At 4 of 100 the old minimum of 0.2 would refuse the start. With it gone the ability runs
    // although its price of 25 exceeds what is left, and the pool stops at 0.
    modest.MinEnergyRequired = 0.0f;
    PressAbility();
    EXPECT_TRUE(modest.IsRunning());
    EXPECT_FLOAT_EQ(energy->CurrentEnergy(), 0.0f) << "never below empty";
}

TEST_F(AbilityManagerTest, WithoutAnEnergyPoolEveryAbilityHasEnoughAndNothingIsCharged) {
    // Removed before the manager starts, so it finds no pool; the fixture's pointer must not be
    // used after this. The minimum of 1.0 would otherwise demand a full pool.
    Engine::DestroyImmediate(energy);
    Start({{.minEnergy = 1.0f, .energyDrain = 0.5f}});
    PressAbility();
    EXPECT_TRUE(Active(0).IsRunning());
}

// The direction is kept and only the distance is cut: the slanted point (30, 40, 0) is 50 away, so
// a range of 10 scales it by 0.2 to (6, 8, 0). A range of 0 means no limit.
TEST_F(AbilityManagerTest, AFarAimPointIsPulledBackToTheMaximumRange) {
    struct Case {
        const char* name;
        glm::vec3 aimPoint;
        float maxRange;
        glm::vec3 expected;
    };
    // The character stands at the origin.
    const Case cases[] = {
        {"beyond the range", {0.0f, 0.0f, 30.0f}, 20.0f, {0.0f, 0.0f, 20.0f}},
        {"just inside", {0.0f, 0.0f, 19.9f}, 20.0f, {0.0f, 0.0f, 19.9f}},
        {"no limit", {0.0f, 0.0f, 300.0f}, 0.0f, {0.0f, 0.0f, 300.0f}},
        {"slanted", {30.0f, 40.0f, 0.0f}, 10.0f, {6.0f, 8.0f, 0.0f}},
    };
    std::vector<ProbeValues> values;
    for (const Case& c : cases) values.push_back({.useTargetPosition = true, .maxRange = c.maxRange});
    values.push_back({});  // uses no aim point
    Start(values);
    for (const auto& ability : manager->Actives()) ability->Deactivate();
    for (const Case& c : cases) {
        // The fixture makes neither a crosshair nor a camera, so the target's own FixedUpdate
        // returns early and the position set here stays.
        aim->Transform().SetPosition(c.aimPoint);
        for (const auto& ability : manager->Actives()) {
            auto& probe = static_cast<ProbeAbility&>(*ability.Get());
            // Two cases share the range 20, so two probes may qualify; either gives the same
            // result. The second test keeps out the last probe, whose range is also 0 but which
            // ignores the aim point.
            probe.conditions = probe.MaxRange == c.maxRange && probe.UseTargetPosition;
        }
        PressAbility();
        for (const auto& ability : manager->Actives()) {
            auto& probe = static_cast<ProbeAbility&>(*ability.Get());
            if (!probe.IsRunning()) continue;
            EXPECT_NEAR(glm::distance(probe.lastPosition, c.expected), 0.0f, 1e-4f) << c.name;
            probe.Deactivate();
        }
    }
    for (const auto& ability : manager->Actives()) {
        auto& probe = static_cast<ProbeAbility&>(*ability.Get());
        // Now only the probe that ignores the aim point qualifies, while the target still stands
        // at the last case's point.
        probe.conditions = !probe.UseTargetPosition;
    }
    PressAbility();
    EXPECT_EQ(static_cast<ProbeAbility&>(*manager->Actives().back().Get()).lastPosition, glm::vec3(0.0f));
}

TEST_F(AbilityManagerTest, PassivesFollowTheirConditionsAtEachCheckAndKeepTheirReuseDelay) {
    Start({}, {{.reuseTime = 2.0f}});
    ProbeAbility& passive = Passive(0);
    passive.conditions = false;
    StepSeconds(0.2f);
    EXPECT_FALSE(passive.IsRunning());
    passive.conditions = true;
    // Passives are checked at intervals, not on every frame, and 0.16 s is long enough to contain
    // a check.
    StepSeconds(0.16f);
    ASSERT_TRUE(passive.IsRunning());
    EXPECT_EQ(passive.lastPosition, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(energy->CurrentEnergy(), 100.0f) << "passives cost nothing";

    passive.conditions = false;
    Step();
    EXPECT_TRUE(passive.IsRunning()) << "not before the next check";
    StepSeconds(0.16f);
    EXPECT_FALSE(passive.IsRunning());

    passive.conditions = true;
    // The 2 s delay began when the passive stopped. It is still refused after 1.5 s, and after 2.2
    // s both the delay and the wait for the next check are over.
    StepSeconds(1.5f);
    EXPECT_EQ(passive.activations, 1) << "the reuse delay holds for the check too";
    StepSeconds(0.7f);
    EXPECT_EQ(passive.activations, 2);
}

TEST_F(AbilityManagerTest, TheDebugKeyTakesMostOfTheCurrentHitPointsOnlyInADevelopmentBuild) {
    Start({});
    Tap(Engine::KeyCode::K);
    // In a development build 9 percent remains, 200 * 0.09 = 18; otherwise the key leaves all 200.
    const float expected = Engine::Debug::isDebugBuild ? 200.0f * 0.09f : 200.0f;
    EXPECT_NEAR(health->GetCurrentHealthNumeric(), expected, 1e-3f);
}

class TimedEffect : public AbilityEffect {
public:
    int deactivations = 0;

protected:
    void OnDeactivate() override { ++deactivations; }
};

TEST_F(AbilityTest, AnEffectEndsAfterItsDurationOnlyWhenItHasOne) {
    struct Case {
        float duration;
        int expectedDeactivations;
    };
    // Three seconds are well past the 1 s duration, so that effect must end and report exactly
    // once. A duration of 0 means no time limit, and that effect must still be active.
    for (const Case c : {Case{1.0f, 1}, Case{0.0f, 0}}) {
        auto* effect = Engine::GameObject::Create("Effect")->AddComponent<TimedEffect>();
        effect->duration = c.duration;
        auto* target = Engine::GameObject::Create("Target");
        std::vector<AbilityEffect*> reported;
        effect->Activate(owner, target, [&](AbilityEffect& ended) { reported.push_back(&ended); });
        EXPECT_EQ(effect->Target(), target);
        EXPECT_TRUE(effect->IsActive());
        StepSeconds(3.0f);
        EXPECT_EQ(effect->deactivations, c.expectedDeactivations) << c.duration;
        EXPECT_EQ(reported.size(), static_cast<std::size_t>(c.expectedDeactivations)) << c.duration;
        EXPECT_EQ(effect->IsActive(), c.expectedDeactivations == 0) << c.duration;
    }
}

TEST_F(AbilityTest, CollisionMonitorPassesOnlyCollisionsOnItsLayersToASetHandler) {
    auto* holder = Engine::GameObject::Create("Monitor");
    // Inactive until the mask is set, so the monitor already has its layers when it comes alive.
    holder->SetActive(false);
    auto* monitor = holder->AddComponent<CollisionMonitor>();
    // The mask holds one bit per layer, so 1 << 12 matches layer 12 alone.
    monitor->layerMask = 1 << 12;
    holder->SetActive(true);
    auto* onLayer = Engine::GameObject::Create("OnLayer");
    onLayer->SetLayer(12);
    auto* offLayer = Engine::GameObject::Create("OffLayer");
    Engine::Collision hitOn;
    hitOn.gameObject = onLayer;
    Engine::Collision hitOff;
    hitOff.gameObject = offLayer;

    monitor->OnCollisionEnter(hitOn);  // no handler: ignored
    int calls = 0;
    monitor->SetCollision([&](const Engine::Collision&) { ++calls; });
    monitor->OnCollisionEnter(hitOff);
    monitor->OnCollisionEnter(hitOn);
    // Of the three messages so far, the first met no handler and the second came from another
    // layer, so only the third counts.
    EXPECT_EQ(calls, 1);
    // Clearing the handler must silence particle collisions as well, even from an object on the
    // right layer.
    monitor->SetCollision(nullptr);
    monitor->OnCollisionEnter(hitOn);
    monitor->OnParticleCollision(*onLayer);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace App::Abilities

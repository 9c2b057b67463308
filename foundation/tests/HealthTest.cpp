/*
 * Exercises hit points from damage to death and revival, together with the bar that displays them
 * and the blood object shown after death. A hit passes through several gates in turn: death and
 * laser immunity, the blocker, then the armor, and what remains is subtracted and reported through
 * OnDamage, with OnDie following if nothing is left. The fixture records both events, so tests
 * compare what was announced as well as the resulting numbers. Setup is lazy: a frame, a hit or a
 * read of the state triggers it, and several tests depend on which comes first.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/classification/DamageTypes.h"
#include "foundation/health/DeathBloodManager.h"
#include "foundation/health/Health.h"
#include "foundation/health/HealthBar.h"
#include "foundation/health/IDamageAbsorber.h"
#include "foundation/health/IDamageBlocker.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Avatar.h"
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/kit/KitLabel.h"
#include "platform/ui/kit/KitProgressBar.h"

namespace App {
namespace {

// One OnDamage call as the handler received it. The defaulted comparison is exact for the float
// and compares the attacker by address, so expected amounts should be values the arithmetic yields
// without rounding, such as 50 or 350.
struct DamageRecord {
    float damage;
    int damageType;
    Engine::GameObject* agressor;
    bool operator==(const DamageRecord&) const = default;
};

// Lets through a fixed share of every hit, and remembers what it was asked.
class ShareArmor : public Engine::Behaviour, public IDamageAbsorber {
public:
    // The return value is the part that gets through, not the part absorbed: with a share of 0.5 a
    // hit of 100 returns 50, and with 0 nothing passes.
    float AbsorbDamage(float damage) override {
        asked.push_back(damage);
        return damage * passShare;
    }
    float passShare = 0.5f;
    std::vector<float> asked;
};

class SwitchBlocker : public Engine::Behaviour, public IDamageBlocker {
public:
    // The amount is recorded before answering, so asked also lists the hits that were let through.
    bool IsDamageBlocked(float damage) override {
        asked.push_back(damage);
        return blocking;
    }
    bool blocking = true;
    std::vector<float> asked;
};

class HealthTest : public Engine::EngineTest {
protected:
    HealthTest() {
        target = Engine::GameObject::Create("Target");
        attacker = Engine::GameObject::Create("Attacker");
    }

    // Adds a Health and routes its events into the fixture's shared records. Calling it again in
    // one test keeps appending to the same list and counter. Blockers and armor are looked up when
    // the Health sets itself up, so tests add them to the target first.
    Health& AddHealth() {
        Health* health = target->AddComponent<Health>();
        health->OnDamage.Add([this](float damage, int type, Engine::GameObject* agressor) {
            damages.push_back({damage, type, agressor});
        });
        health->OnDie.Add([this] { ++deaths; });
        return *health;
    }

    Engine::GameObject* target;
    Engine::GameObject* attacker;
    std::vector<DamageRecord> damages;
    int deaths = 0;
};

TEST_F(HealthTest, NewHealthIsFullAtTheDefaultMaximumAndAimsAtItsOwnObject) {
    Health& health = AddHealth();
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 500.0f);
    EXPECT_FLOAT_EQ(health.GetCurrentHealth(), 1.0f);
    EXPECT_FALSE(health.Dead());
    // With no humanoid skeleton to offer a hip bone, the target's own transform is the fallback.
    EXPECT_EQ(health.GetTargetBone(), &target->Transform());
}

TEST_F(HealthTest, HumanoidIsAimedAtItsHips) {
    Engine::GameObject* hips = Engine::GameObject::Create("Hips", &target->Transform());
    auto avatar = std::make_shared<Engine::Avatar>();
    // The bone entry carries the same name as the child created above, and that child's transform
    // is what the aim has to resolve to.
    avatar->SetBone(Engine::HumanBodyBones::Hips, {"Hips", glm::vec3(0.0f, 1.0f, 0.0f)});
    target->AddComponent<Engine::Animator>()->SetAvatar(avatar);
    Health& health = AddHealth();
    EXPECT_EQ(health.GetTargetBone(), &hips->Transform());
}

TEST_F(HealthTest, OverkillRaisesDamageThenDeathOnceAndLaterHitsAreIgnored) {
    Health& health = AddHealth();
    health.ApplyDamage(600.0f, DamageTypes::Shot, attacker);

    // The event carries the full 600 even though just 500 points were left; only the stored hit
    // points stop at zero.
    EXPECT_EQ(damages, (std::vector<DamageRecord>{{600.0f, DamageTypes::Shot, attacker}}));
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(health.Dead());
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 0.0f);
    EXPECT_EQ(health.DeathDamageType(), DamageTypes::Shot);

    // Once dead, another hit, a kill and a heal all change nothing, and the recorded cause stays
    // that of the lethal hit.
    health.ApplyDamage(10.0f, DamageTypes::Punch, attacker);
    health.Kill(DamageTypes::Burn);
    health.Heal(100.0f);
    EXPECT_EQ(damages.size(), 1u);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(health.Dead());
    EXPECT_EQ(health.DeathDamageType(), DamageTypes::Shot);
}

TEST_F(HealthTest, HitToExactlyZeroKillsWhileSmallerHitsLeaveTheRest) {
    Health& health = AddHealth();
    health.ApplyDamage(200.0f, DamageTypes::Punch, attacker);
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 300.0f);
    EXPECT_EQ(deaths, 0);
    // 500 - 200 - 300 is exactly zero, which already counts as dead. The hit has no attacker, and
    // the cause is the type of this last hit, not the first.
    health.ApplyDamage(300.0f, DamageTypes::Bite, nullptr);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(health.DeathDamageType(), DamageTypes::Bite);
}

TEST_F(HealthTest, LaserImmunityIgnoresOnlyLaserHits) {
    Health& health = AddHealth();
    health.SetIsLaserImmunity(true);
    health.ApplyDamage(100.0f, DamageTypes::Laser, attacker);
    EXPECT_TRUE(damages.empty());
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 500.0f);
    // An ignored hit leaves no trace: no event, no lost points and no attack time.
    EXPECT_FALSE(health.AttackedRecently(5.0f));

    health.ApplyDamage(100.0f, DamageTypes::Shot, attacker);
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 400.0f);

    health.SetIsLaserImmunity(false);
    health.ApplyDamage(100.0f, DamageTypes::Laser, attacker);
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 300.0f);
}

TEST_F(HealthTest, NonCriticalSquashBringsHealthDownToFortyPercentAndNeverKills) {
    Health& health = AddHealth();
    Step();  // the squash measures the hit points without initialising them first
    // The target level is 40 percent of the maximum, 200 of 500, so the damage applied is the 300
    // above it.
    health.Squash(false, DamageTypes::TankSquash);
    EXPECT_TRUE(health.IsSquashed());
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 200.0f);

    health.Squash(false, DamageTypes::TankSquash);
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 200.0f);
    // The second squash finds health already at 200 and takes 0, yet still raises its event.
    // Squashes name no attacker.
    EXPECT_EQ(damages, (std::vector<DamageRecord>{{300.0f, DamageTypes::TankSquash, nullptr},
                                                  {0.0f, DamageTypes::TankSquash, nullptr}}));
    EXPECT_EQ(deaths, 0);
    // Even a squash that takes nothing counts as an attack.
    EXPECT_TRUE(health.AttackedRecently(1.0f));
}

TEST_F(HealthTest, CriticalSquashTakesAllHitPoints) {
    Health& health = AddHealth();
    // Besides lowering health to 350, this hit sets the component up, which the squash does not do
    // by itself. No frame is needed beforehand.
    health.ApplyDamage(150.0f, DamageTypes::Shot, attacker);
    health.Squash(true, DamageTypes::TankSquash);
    EXPECT_EQ(damages.back(), (DamageRecord{350.0f, DamageTypes::TankSquash, nullptr}));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(health.DeathDamageType(), DamageTypes::TankSquash);
}

TEST_F(HealthTest, KillRaisesOnlyDeathAndLeavesTheAttackTimeAlone) {
    Health& health = AddHealth();
    // Kill skips the damage path altogether, so there is no OnDamage call and no attack time, just
    // the death and its cause.
    health.Kill(DamageTypes::None);
    EXPECT_TRUE(damages.empty());
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(health.Dead());
    EXPECT_EQ(health.DeathDamageType(), DamageTypes::None);
    EXPECT_FALSE(health.AttackedRecently(100.0f));

    health.Kill(DamageTypes::Burn);
    EXPECT_EQ(deaths, 1);
}

TEST_F(HealthTest, HealIsCappedAtTheMaximumAndRefusesTheDead) {
    struct Case {
        float damageBefore;
        float heal;
        float expected;
    };
    // 400 damage leaves 100, so healing 1000 stops at 500 and healing 50 gives 150. Healing at
    // full changes nothing, and 500 damage kills, after which the heal is refused.
    const Case cases[] = {
        {400.0f, 1000.0f, 500.0f},
        {400.0f, 50.0f, 150.0f},
        {0.0f, 10.0f, 500.0f},
        {500.0f, 100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Health& health = AddHealth();
        // For the zero case no hit is sent, which makes Heal the first call on a new Health.
        if (c.damageBefore > 0.0f) health.ApplyDamage(c.damageBefore, DamageTypes::Shot, attacker);
        health.Heal(c.heal);
        EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), c.expected) << "after " << c.damageBefore << " damage";
        // Removed at once rather than at the end of a frame, so the target never carries two
        // Health components when the next case adds its own. The reference must not be used after
        // this.
        Engine::World::Current().DestroyImmediate(&health);
    }
}

TEST_F(HealthTest, ResetHealthRevivesSilentlyAndResetStatesForgetsTheLastFight) {
    Health& health = AddHealth();
    // Runs setup, so the critical squash below measures 500 points and really kills.
    Step();
    health.SetIsLaserImmunity(true);
    health.Squash(true, DamageTypes::TankSquash);
    ASSERT_TRUE(health.Dead());
    const auto eventsBefore = damages.size();

    // The argument is a fraction of the maximum: 0.5 of 500 gives 250. It revives without raising
    // an event and keeps the old cause of death.
    health.ResetHealth(0.5f);
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 250.0f);
    EXPECT_FALSE(health.Dead());
    EXPECT_EQ(health.DeathDamageType(), DamageTypes::TankSquash);
    EXPECT_EQ(damages.size(), eventsBefore);
    EXPECT_EQ(deaths, 1);

    // Goes further than ResetHealth: full points, no cause of death and no attack time. The
    // squashed flag and laser immunity survive it, so code that reuses an object must clear them
    // separately if it needs to.
    health.ResetStates();
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 500.0f);
    EXPECT_EQ(health.DeathDamageType(), DamageTypes::None);
    EXPECT_FALSE(health.AttackedRecently(100.0f));
    EXPECT_TRUE(health.IsSquashed());
    EXPECT_TRUE(health.IsLaserImmunity());

    // Alive again: the next lethal hit dies again.
    health.ApplyDamage(500.0f, DamageTypes::Punch, attacker);
    EXPECT_EQ(deaths, 2);
}

TEST_F(HealthTest, AttackedRecentlyLooksBackOnTheGameClock) {
    Health& health = AddHealth();
    // A Health that was never hit must answer no, even when the game clock has barely started.
    EXPECT_FALSE(health.AttackedRecently(5.0f));
    Step();
    health.ApplyDamage(1.0f, DamageTypes::Punch, attacker);
    // Three seconds after the hit, a window of five still covers it and a window of two does not.
    // Three more make six, which is outside five as well.
    StepSeconds(3.0f);
    EXPECT_TRUE(health.AttackedRecently(5.0f));
    EXPECT_FALSE(health.AttackedRecently(2.0f));
    StepSeconds(3.0f);
    EXPECT_FALSE(health.AttackedRecently(5.0f));
}

TEST_F(HealthTest, ArmorTakesItsShareOfEveryHitThatReachesTheHitPoints) {
    auto* armor = target->AddComponent<ShareArmor>();
    Health& health = AddHealth();
    health.SetIsLaserImmunity(true);

    health.ApplyDamage(100.0f, DamageTypes::Shot, attacker);
    EXPECT_EQ(damages, (std::vector<DamageRecord>{{50.0f, DamageTypes::Shot, attacker}}));
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 450.0f);

    // Ignored hits never reach the armor, so it wears only for real damage.
    health.ApplyDamage(100.0f, DamageTypes::Laser, attacker);
    // Everything passes from now on, so the next hit removes exactly the 450 points left and
    // kills.
    armor->passShare = 1.0f;
    health.ApplyDamage(450.0f, DamageTypes::Shot, attacker);
    health.ApplyDamage(100.0f, DamageTypes::Shot, attacker);
    // Amounts are listed as they arrive, before the share is applied. The laser hit and the hit on
    // the dead target are both absent.
    EXPECT_EQ(armor->asked, (std::vector<float>{100.0f, 450.0f}));
    EXPECT_EQ(deaths, 1);
}

TEST_F(HealthTest, ArmorThatHoldsStillRaisesTheDamageEventWithZero) {
    auto* armor = target->AddComponent<ShareArmor>();
    armor->passShare = 0.0f;
    Health& health = AddHealth();
    health.ApplyDamage(80.0f, DamageTypes::Punch, attacker);
    // Fully absorbed is not the same as ignored: the event fires with 0 and the attack time is
    // set, unlike a blocked or immune hit.
    EXPECT_EQ(damages, (std::vector<DamageRecord>{{0.0f, DamageTypes::Punch, attacker}}));
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 500.0f);
    EXPECT_TRUE(health.AttackedRecently(1.0f));
}

TEST_F(HealthTest, BlockerDropsWholeHitsBeforeTheArmorSeesThem) {
    auto* armor = target->AddComponent<ShareArmor>();
    auto* blocker = target->AddComponent<SwitchBlocker>();
    Health& health = AddHealth();
    // This frame lets Health find the blocker before the first hit. Without it, that hit would get
    // through.
    Step();

    health.ApplyDamage(100.0f, DamageTypes::Shot, attacker);
    EXPECT_EQ(blocker->asked, (std::vector<float>{100.0f}));
    EXPECT_TRUE(armor->asked.empty());
    EXPECT_TRUE(damages.empty());
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 500.0f);
    EXPECT_FALSE(health.AttackedRecently(1.0f));

    blocker->blocking = false;
    health.ApplyDamage(100.0f, DamageTypes::Shot, attacker);
    // The blocker now declines, so the hit reaches the armor, which halves 100 to 50.
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 450.0f);
}

TEST_F(HealthTest, HitBeforeTheFirstInitialisationIsNotOfferedToTheBlocker) {
    auto* blocker = target->AddComponent<SwitchBlocker>();
    Health& health = AddHealth();

    // No frame has run yet: the blocker is found only by this hit's own initialisation.
    health.ApplyDamage(100.0f, DamageTypes::Shot, attacker);
    // The blocker check comes before setup within a hit, so the first one passes and leaves 400.
    // The second finds the blocker known and is dropped, leaving 400 again.
    EXPECT_TRUE(blocker->asked.empty());
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 400.0f);

    health.ApplyDamage(100.0f, DamageTypes::Shot, attacker);
    EXPECT_EQ(blocker->asked, (std::vector<float>{100.0f}));
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 400.0f);
}

TEST_F(HealthTest, ReadingTheStateInitialisesSoALaterHitIsOfferedToTheBlocker) {
    auto* blocker = target->AddComponent<SwitchBlocker>();
    Health& health = AddHealth();
    // More than a check: this read performs the setup, so moving it below the hit would change the
    // outcome.
    EXPECT_FALSE(health.Dead());
    health.ApplyDamage(100.0f, DamageTypes::Shot, attacker);
    EXPECT_EQ(blocker->asked.size(), 1u);
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 500.0f);
}

TEST_F(HealthTest, HitEnablesADisabledHealth) {
    Health& health = AddHealth();
    health.SetEnabled(false);
    // A hit is accepted while the component is disabled, and switches it back on.
    health.ApplyDamage(10.0f, DamageTypes::Punch, attacker);
    EXPECT_TRUE(health.Enabled());
}

TEST_F(HealthTest, ApplyDamageMessageHurtsWithoutTypeOrAttacker) {
    Health& health = AddHealth();
    // The message carries just one float, so the type falls back to None and the attacker to null.
    // The true result shows that something received it.
    EXPECT_TRUE(target->SendMessage("ApplyDamage", 50.0f));
    EXPECT_EQ(damages, (std::vector<DamageRecord>{{50.0f, DamageTypes::None, nullptr}}));
    EXPECT_FLOAT_EQ(health.GetCurrentHealthNumeric(), 450.0f);
}

TEST_F(HealthTest, HandlersRunInOrderAndRemovedOnesStaySilent) {
    Health& health = AddHealth();
    std::vector<std::string> calls;
    // Add returns a handle that Remove takes to detach this one handler. The fixture's own death
    // counter stays attached too, but does not write to calls.
    auto first = health.OnDie.Add([&] { calls.push_back("first"); });
    health.OnDie.Add([&] { calls.push_back("second"); });
    health.OnDie.Remove(first);
    health.Kill(DamageTypes::None);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(HealthTest, CopyOfAnInitialisedHealthUsesItsOwnBlockerAndArmor) {
    auto* blocker = target->AddComponent<SwitchBlocker>();
    target->AddComponent<ShareArmor>();
    Health& original = AddHealth();
    // Setup runs before copying on purpose: the original has already found its blocker and armor,
    // and the copy must not go on using those.
    Step();

    Engine::GameObject* copy = Engine::Instantiate(*target);
    // Only the copy's blocker is opened. If the copy still asked the original's blocker, the hit
    // would be dropped and show up in blocker->asked.
    copy->GetComponent<SwitchBlocker>()->blocking = false;
    auto* copiedArmor = copy->GetComponent<ShareArmor>();
    Health* copied = copy->GetComponent<Health>();
    copied->ApplyDamage(100.0f, DamageTypes::Shot, attacker);

    EXPECT_FLOAT_EQ(copied->GetCurrentHealthNumeric(), 450.0f);
    EXPECT_EQ(copiedArmor->asked, (std::vector<float>{100.0f}));
    EXPECT_TRUE(blocker->asked.empty());
    EXPECT_FLOAT_EQ(original.GetCurrentHealthNumeric(), 500.0f);
    // The copy's events start empty: the original's handlers heard nothing.
    EXPECT_TRUE(damages.empty());
}

class HealthBarTest : public HealthTest {
protected:
    // The progress bar sits on the same object as HealthBar and is added first, while the label is
    // a child handed over explicitly. No Health is assigned here, so each test decides whether the
    // bar has a source.
    HealthBarTest() {
        barObject = Engine::GameObject::Create("HealthBar");
        bar = barObject->AddComponent<Engine::KitProgressBar>();
        label = Engine::KitLabel::AddChild(*barObject, "Label");
        healthBar = barObject->AddComponent<HealthBar>();
        healthBar->SetLabel(label);
    }

    Engine::GameObject* barObject;
    Engine::KitProgressBar* bar;
    Engine::KitLabel* label;
    HealthBar* healthBar;
};

TEST_F(HealthBarTest, ShowsTheFractionAndWholeHitPoints) {
    Health& health = AddHealth();
    healthBar->SetHealth(&health);
    health.ApplyDamage(0.3f, DamageTypes::Punch, attacker);
    Step();
    EXPECT_FLOAT_EQ(bar->Value(), 499.7f / 500.0f);
    // 499.7 is cut down to 499, not rounded up to 500, while the bar keeps the exact fraction.
    EXPECT_EQ(label->Text(), "499/500");
}

TEST_F(HealthBarTest, LabelIsWrittenOnlyWhenTheHitPointsChange) {
    Health& health = AddHealth();
    healthBar->SetHealth(&health);
    Step();
    ASSERT_EQ(label->Text(), "500/500");
    // A text the bar would never produce: if it is still there after a frame, nothing rewrote the
    // label.
    label->SetText("marked");
    Step();
    EXPECT_EQ(label->Text(), "marked");

    health.SetMaxHealth(800.0f);
    Step();
    // Raising the maximum leaves the current points at 500, and a change of maximum alone is
    // enough to rewrite the label.
    EXPECT_EQ(label->Text(), "500/800");
}

TEST_F(HealthBarTest, WithoutAHealthNothingIsShown) {
    // Values placed by hand must survive the frame, so a bar with no source may not reset them to
    // zero or empty.
    bar->SetValue(0.25f);
    label->SetText("authored");
    Step();
    EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
    EXPECT_EQ(label->Text(), "authored");
}

class DeathBloodTest : public HealthTest {
protected:
    // As a scene sets it up: the blood object is known before the manager is created.
    DeathBloodManager& AddBlood() {
        blood = Engine::GameObject::Create("Blood");
        // Adding the manager to an inactive target postpones its setup until SetActive(true)
        // below, by which time the blood object is set. The Health should already be on the
        // target, since setup looks for it.
        target->SetActive(false);
        auto* manager = target->AddComponent<DeathBloodManager>();
        manager->SetBloodObject(blood);
        target->SetActive(true);
        return *manager;
    }

    Engine::GameObject* blood = nullptr;
};

TEST_F(DeathBloodTest, BloodShowsForThreeSecondsAfterDeath) {
    Health& health = AddHealth();
    DeathBloodManager& manager = AddBlood();
    EXPECT_FALSE(blood->ActiveSelf());
    // The manager is enabled just for the countdown. It still hears of the death while disabled,
    // then switches itself on and, when the time is over, off again.
    EXPECT_FALSE(manager.Enabled());

    health.Kill(DamageTypes::None);
    EXPECT_TRUE(blood->ActiveSelf());
    EXPECT_TRUE(manager.Enabled());
    StepSeconds(2.9f);
    EXPECT_TRUE(blood->ActiveSelf());
    // 2.9 and 0.2 make 3.1 seconds, so the two checks bracket the three-second limit without
    // depending on the exact frame.
    StepSeconds(0.2f);
    EXPECT_FALSE(blood->ActiveSelf());
    EXPECT_FALSE(manager.Enabled());
}

TEST_F(DeathBloodTest, ResetHidesTheBloodAtOnce) {
    Health& health = AddHealth();
    DeathBloodManager& manager = AddBlood();
    health.Kill(DamageTypes::None);
    // No frame runs after this call, so hiding and disabling must happen inside it.
    manager.ResetStates();
    EXPECT_FALSE(blood->ActiveSelf());
    EXPECT_FALSE(manager.Enabled());
}

TEST_F(DeathBloodTest, CopyShowsItsOwnBloodForItsOwnDeath) {
    AddHealth();
    target->SetActive(false);
    // The blood is a child of the target, so Instantiate copies it too, and the copied manager has
    // to point to the copied child. A reference left on the original would show the wrong blood.
    target->AddComponent<DeathBloodManager>()->SetBloodObject(
        Engine::GameObject::Create("Blood", &target->Transform()));
    target->SetActive(true);

    Engine::GameObject* copy = Engine::Instantiate(*target);
    copy->GetComponent<Health>()->Kill(DamageTypes::None);
    EXPECT_TRUE(copy->Transform().Find("Blood")->GameObject().ActiveSelf());
    EXPECT_FALSE(target->Transform().Find("Blood")->GameObject().ActiveSelf());
}

TEST_F(DeathBloodTest, MissingHealthIsLogged) {
    // The target is active and has no Health, so the failed lookup is logged while the component
    // is being added, without a frame.
    target->AddComponent<DeathBloodManager>();
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "Component 'App::Health' not found on game object with name 'Target'."));
}

}  // namespace
}  // namespace App

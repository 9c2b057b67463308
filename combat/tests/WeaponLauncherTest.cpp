/*
 * Drives WeaponLauncher and WeaponController frame by frame in a small engine world and checks
 * firing gaps, reloads, lock-on and weapon switching. The first fixture supplies a pooler and a
 * bullet template, and its helper builds launchers that are ready to fire; the second builds on it
 * with a body carrying three guns. Results are read from getters, from shot and reload callbacks,
 * and from the payload components present in the world. Simulated time passes only through the
 * step calls, so a test that expects a shot first steps past the firing gap of about 0.2 s.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ai/SmartPooler.h"
#include "combat/guns/DamageBase.h"
#include "combat/guns/WeaponController.h"
#include "combat/guns/WeaponLauncher.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/ImmediateGui.h"

namespace App::Combat {
namespace {

class WeaponLauncherTest : public Engine::EngineTest {
protected:
    // The DamageBase put on the template's root is what Projectiles() searches for, so a bullet
    // without it would go uncounted. No test hands the pooler to a launcher;
    // OneShotArmsEveryProjectile expects the launcher to have found it by itself.
    WeaponLauncherTest() {
        pooler = Engine::GameObject::Create("Pool")->AddComponent<AI::SmartPooler>();
        bullet = std::make_shared<Engine::Template>("Bullet", [](Engine::GameObject& root) {
            root.AddComponent<DamageBase>();
        });
    }

    // Switches the launcher on at once; a test that needs it idle must turn it off again before
    // stepping.
    WeaponLauncher* Launcher(const std::string& name = "Gun") {
        auto* launcher = Engine::GameObject::Create(name)->AddComponent<WeaponLauncher>();
        launcher->SetMissile(bullet);
        launcher->SetOnActive(true);
        return launcher;
    }

    // The payloads of the projectiles fired so far, in the order they were made.
    std::vector<DamageBase*> Projectiles() const {
        auto found = Engine::FindObjectsOfType<DamageBase>();
        // The search order is not relied on. Sorting by instance id puts the newest projectile
        // last, which the launch point test needs when it reads back() after each shot.
        std::sort(found.begin(), found.end(),
                  [](auto* a, auto* b) { return a->GameObject().InstanceId() < b->GameObject().InstanceId(); });
        return found;
    }

    AI::SmartPooler* pooler = nullptr;
    std::shared_ptr<Engine::Template> bullet;
};

TEST_F(WeaponLauncherTest, HeldTriggerFiresNoCloserThanTwiceTheFireRate) {
    auto* launcher = Launcher();
    launcher->SetInfinityAmmo(true);
    std::vector<float> shotTimes;
    launcher->RegisterOnShot(this, [&] { shotTimes.push_back(Engine::Time::GameTime()); });
    for (int frame = 0; frame < 120; ++frame) {
        launcher->Shoot();
        Step();
    }
    // With fewer than two shots the loop below would compare nothing and pass, so a minimum count
    // is demanded first.
    ASSERT_GE(shotTimes.size(), 5u);
    for (std::size_t i = 1; i < shotTimes.size(); ++i) {
        // The trigger is pulled once per frame, so a shot can come only on the first frame after
        // the gap has run out. The upper bound allows two frames of 1/60 s for that: 0.2 + 0.033 =
        // 0.233 s.
        EXPECT_GT(shotTimes[i] - shotTimes[i - 1], 0.2f);
        EXPECT_LT(shotTimes[i] - shotTimes[i - 1], 0.2f + 2.0f / 60.0f);
    }

    launcher->UnregisterOnShot(this);
    std::size_t before = shotTimes.size();
    // A full second rules out the firing gap as the reason why the count stays the same; only the
    // removed callback can explain it.
    StepSeconds(1.0f);
    launcher->Shoot();
    EXPECT_EQ(shotTimes.size(), before);
}

TEST_F(WeaponLauncherTest, EmptyClipFiresNothingAndReloadsFromReserve) {
    struct Case {
        int reserve;
        int clipAfter;
        int reserveAfter;
        int reloads;
    };
    // With 25 in reserve the clip takes 10 and leaves 15. With 4 it takes all of them and stays
    // partly filled. With 0 no reload may even begin, so the reload callback must stay silent.
    for (const Case& c : {Case{25, 10, 15, 1}, Case{4, 4, 0, 1}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(c.reserve);
        auto* launcher = Launcher();
        launcher->SetAmmo(0);
        launcher->SetAmmoReserve(c.reserve);
        int shots = 0;
        int reloads = 0;
        launcher->RegisterOnShot(this, [&] { ++shots; });
        launcher->RegisterOnReload(this, [&] { ++reloads; });
        // Kept off during the wait so that the empty clip does not start its reload before the
        // shot is tried.
        launcher->SetOnActive(false);
        StepSeconds(1.0f);
        launcher->Shoot();
        EXPECT_EQ(shots, 0);
        EXPECT_TRUE(Projectiles().empty());

        launcher->SetOnActive(true);
        // One step is enough to start the reload. The callback counts the start and not the fill:
        // it has already run while the clip still reads 0.
        Step();
        EXPECT_EQ(reloads, c.reloads);
        EXPECT_EQ(launcher->Reloading(), c.reloads == 1);
        EXPECT_EQ(launcher->GetAmmo(), 0) << "the clip fills only when the reload time is over";
        StepSeconds(0.5f);
        EXPECT_EQ(launcher->GetAmmo(), 0);
        // Brings the total to about 1.1 s. The clip was still empty after 0.5 s, so the fill must
        // fall between those two moments.
        StepSeconds(0.6f);
        EXPECT_EQ(launcher->GetAmmo(), c.clipAfter);
        EXPECT_EQ(launcher->GetAmmoReserve(), c.reserveAfter);
        EXPECT_EQ(reloads, c.reloads);
        EXPECT_FALSE(launcher->Reloading());
        // The callbacks hold references to this pass's counters, so the launcher must be gone
        // before the next pass creates new ones.
        world.Destroy(&launcher->GameObject());
        Step();
    }
}

TEST_F(WeaponLauncherTest, InactiveLauncherNeverReloads) {
    auto* launcher = Launcher();
    launcher->SetOnActive(false);
    launcher->SetAmmo(0);
    // Well beyond the 1.1 s in which an active launcher finishes reloading. The untouched reserve
    // of 20 shows that no rounds were moved either.
    StepSeconds(2.0f);
    EXPECT_FALSE(launcher->Reloading());
    EXPECT_EQ(launcher->GetAmmo(), 0);
    EXPECT_EQ(launcher->GetAmmoReserve(), 20);
}

TEST_F(WeaponLauncherTest, LaunchPointsAreUsedInTurnAndTheFlashHangsOnTheNextOne) {
    auto* launcher = Launcher();
    launcher->SetInfinityAmmo(true);
    launcher->SetMuzzle(std::make_shared<Engine::Template>("Flash", [](Engine::GameObject&) {}));
    std::vector<Engine::Ref<Engine::Transform>> outers;
    for (int i = 0; i < 3; ++i) {
        auto* outer = Engine::GameObject::Create("Outer", &launcher->Transform());
        // The points sit at x = 0, 1 and 2, so a projectile's x position tells which of them fired
        // it.
        outer->Transform().SetLocalPosition(glm::vec3(static_cast<float>(i), 0.0f, 0.0f));
        outers.emplace_back(&outer->Transform());
    }
    launcher->SetMissileOuter(outers);

    for (int shot = 0; shot < 4; ++shot) {
        StepSeconds(0.3f);
        launcher->Shoot();
        auto projectiles = Projectiles();
        ASSERT_EQ(projectiles.size(), static_cast<std::size_t>(shot + 1));
        // The fourth shot (shot = 3) wraps round: 3 % 3 = 0 puts the projectile back at x = 0,
        // while its flash is looked for under point (3 + 1) % 3 = 1.
        EXPECT_FLOAT_EQ(projectiles.back()->Transform().Position().x, static_cast<float>(shot % 3));
        Engine::Transform* flashParent = nullptr;
        for (auto& outer : outers)
            for (auto* child : outer->Children())
                if (child->GameObject().Name().starts_with("Flash") && child->GameObject().ActiveInHierarchy())
                    flashParent = outer.Get();
        EXPECT_EQ(flashParent, outers[static_cast<std::size_t>((shot + 1) % 3)].Get());
        // Removes this shot's flash so that the next pass can find only its own. The loop walks a
        // copy of the child list because destroying a child may change the list itself.
        for (auto& outer : outers)
            for (auto* child : std::vector<Engine::Transform*>(outer->Children())) world.Destroy(&child->GameObject());
        Step();
    }
}

TEST_F(WeaponLauncherTest, OneShotArmsEveryProjectile) {
    auto* owner = Engine::GameObject::Create("Tank");
    auto* launcher = Launcher();
    // The owner is never set, so the parent must be in place before the launcher looks up its
    // root; otherwise the launcher itself would be the root.
    launcher->Transform().SetParent(&owner->Transform());
    launcher->SetNumBullet(8);
    launcher->SetImpactParticlesDensity(3);
    launcher->SetIgnoreTag({"Player"});
    launcher->SetTargetTag({"Enemy", "Car"});
    launcher->SetSpread(0.0f);
    Step();
    StepSeconds(0.3f);
    launcher->Shoot();

    auto projectiles = Projectiles();
    ASSERT_EQ(projectiles.size(), 8u);
    EXPECT_EQ(launcher->GetAmmo(), 9) << "one round per shot, whatever the projectile count";
    for (std::size_t i = 0; i < projectiles.size(); ++i) {
        SCOPED_TRACE(i);
        // A density of 3 lets every third projectile emit particles: of the eight, numbers 0, 3
        // and 6.
        EXPECT_EQ(projectiles[i]->EmitImpactParticles(), i % 3 == 0);
        EXPECT_EQ(projectiles[i]->Owner(), owner) << "an unset owner becomes the launcher's root";
        EXPECT_EQ(projectiles[i]->SmartPooler(), pooler);
        EXPECT_EQ(projectiles[i]->IgnoreTag(), std::vector<std::string>{"Player"});
        EXPECT_EQ(projectiles[i]->TargetTag(), (std::vector<std::string>{"Enemy", "Car"}));
    }
}

TEST_F(WeaponLauncherTest, SpreadBendsTheDirectionWithinItsBound) {
    auto* launcher = Launcher();
    launcher->SetNumBullet(20);
    launcher->SetSpread(5.0f);
    StepSeconds(0.3f);
    launcher->Shoot();
    bool bent = false;
    for (auto* projectile : Projectiles()) {
        glm::vec3 forward = projectile->Transform().Forward();
        glm::vec3 expected = glm::vec3(0, 0, 1);
        // A spread of 5 is taken as at most 0.05 sideways on each axis against 0.95 forward.
        // Normalised, that corner has a forward part of about 0.997, roughly 4 degrees off, and no
        // projectile may bend further.
        EXPECT_GT(glm::dot(forward, expected), glm::dot(glm::normalize(glm::vec3(0.05f, 0.05f, 0.95f)), expected));
        // The bound alone would also pass if spread did nothing, so at least one of the twenty
        // must leave the straight line measurably.
        bent = bent || glm::dot(forward, expected) < 0.99999f;
    }
    EXPECT_TRUE(bent);
}

TEST_F(WeaponLauncherTest, InfinityAmmoRefillsTheClipOnEveryShot) {
    auto* launcher = Launcher();
    launcher->SetInfinityAmmo(true);
    launcher->SetAmmo(0);
    launcher->SetAmmoReserve(0);
    int shots = 0;
    launcher->RegisterOnShot(this, [&] { ++shots; });
    for (int i = 0; i < 3; ++i) {
        StepSeconds(0.3f);
        launcher->Shoot();
        // The clip reads 0 after each shot although the shot count rises, so whatever a shot puts
        // in it also uses up. The reserve of 0 does not hold it back.
        EXPECT_EQ(launcher->GetAmmo(), 0);
    }
    EXPECT_EQ(shots, 3);
}

TEST_F(WeaponLauncherTest, LockOnWaitsForTheDelayAndDropsTargetsLeavingTheCone) {
    Engine::TagTable::Declare("Enemy");
    auto* launcher = Launcher();
    // Locking has to work without a missile template, since this test never fires.
    launcher->SetMissile(nullptr);
    launcher->SetSeeker(true);
    launcher->SetTimeToLock(1.0f);
    auto* near = Engine::GameObject::Create("Near");
    near->SetTag("Enemy");
    near->Transform().SetPosition(glm::vec3(0, 0, 50));
    auto* far = Engine::GameObject::Create("Far");
    far->SetTag("Enemy");
    far->Transform().SetPosition(glm::vec3(0, 0, 300));
    auto* aside = Engine::GameObject::Create("Aside");
    aside->SetTag("Enemy");
    // Lies 30 across and 10 ahead, about 72 degrees off the launcher's forward axis. It is the
    // closest of the three, so picking by distance alone would choose it.
    aside->Transform().SetPosition(glm::vec3(30, 0, 10));

    StepSeconds(0.5f);
    EXPECT_EQ(launcher->LockedTarget(), nullptr) << "the lock delay runs from the start";
    StepSeconds(0.6f);
    EXPECT_EQ(launcher->LockedTarget(), near);

    // Now about 84 degrees off axis, so one step must drop the lock.
    near->Transform().SetPosition(glm::vec3(50, 0, 5));
    Step();
    EXPECT_EQ(launcher->LockedTarget(), nullptr);
    far->Transform().SetPosition(glm::vec3(0, 0, 100));
    // Had the old delay still counted, Far would be locked by now. The restarted delay of 1.0 s is
    // unfinished at 0.8 s and over at 1.2 s.
    StepSeconds(0.8f);
    EXPECT_EQ(launcher->LockedTarget(), nullptr) << "leaving the cone restarts the delay";
    StepSeconds(0.4f);
    EXPECT_EQ(launcher->LockedTarget(), far);
}

TEST_F(WeaponLauncherTest, LockedTargetIsLabelledWithItsNameAndDistance) {
    Engine::TagTable::Declare("Enemy");
    auto& gui = world.Module<Engine::ImmediateGui>();
    auto* view = Engine::GameObject::Create("View");
    view->SetTag("MainCamera");
    view->AddComponent<Engine::Camera>();
    auto* launcher = Launcher();
    launcher->SetSeeker(true);
    launcher->SetTimeToLock(0.0f);
    auto* tank = Engine::GameObject::Create("Tank");
    tank->SetTag("Enemy");
    tank->Transform().SetPosition(glm::vec3(0.0f, 0.0f, 50.7f));
    Step(3);
    // Stops here without a lock, because the label comparison below would then say nothing about
    // the text.
    ASSERT_EQ(launcher->LockedTarget(), tank);
    std::vector<std::string> labels;
    for (const auto& command : gui.Commands())
        if (command.kind == Engine::GuiCommandKind::Label) labels.push_back(command.text);
    // The distance of 50.7 is cut down to 50, not rounded to 51.
    EXPECT_EQ(labels, std::vector<std::string>{"Tank 50m."});

    launcher->SetShowHUD(false);
    Step();
    EXPECT_TRUE(gui.Commands().empty());
}

class WeaponControllerTest : public WeaponLauncherTest {
protected:
    // The guns are hung below the body before the controller is added and are never handed to it,
    // so it has to collect them from the hierarchy.
    WeaponControllerTest() {
        auto* body = Engine::GameObject::Create("Mech");
        for (int i = 0; i < 3; ++i) {
            auto* gun = Engine::GameObject::Create("Gun" + std::to_string(i), &body->Transform());
            launchers.push_back(gun->AddComponent<WeaponLauncher>());
            launchers.back()->SetInfinityAmmo(true);
        }
        controller = body->AddComponent<WeaponController>();
        controller->SetHandleWeaponActivation(true);
        Step();
    }
    std::vector<bool> Active() const {
        std::vector<bool> result;
        // Reads each gun object's own active flag, which is separate from the launcher's
        // OnActive().
        for (auto* launcher : launchers) result.push_back(launcher->GameObject().ActiveSelf());
        return result;
    }
    std::vector<WeaponLauncher*> launchers;
    WeaponController* controller = nullptr;
};

TEST_F(WeaponControllerTest, SwitchesWrapAndOnlyTheCurrentGunIsShownAndActive) {
    ASSERT_EQ(controller->WeaponLists().size(), 3u);
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
    // Going back from index 0 wraps to 2, and the later step forward from 2 wraps to 0.
    controller->SwitchToPreviousWeapon();
    EXPECT_EQ(controller->CurrentWeapon(), 2);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}));
    // The gun objects switch at once, but the launchers' own active state is checked only after a
    // frame has run.
    Step();
    EXPECT_TRUE(launchers[2]->OnActive());
    EXPECT_FALSE(launchers[0]->OnActive());
    controller->SwitchWeapon();
    EXPECT_EQ(controller->CurrentWeapon(), 0);
    EXPECT_EQ(controller->GetCurrentWeapon(), launchers[0]);
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
}

TEST_F(WeaponControllerTest, LaunchingAnIndexSelectsItAndFiresOnlyAFilledSlot) {
    int shots = 0;
    // All three guns share one counter, so a shot from the wrong gun would show as well.
    for (auto* launcher : launchers) launcher->RegisterOnShot(this, [&] { ++shots; });
    StepSeconds(0.3f);
    controller->LaunchWeapon(1);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(controller->CurrentWeapon(), 1);
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false})) << "launching does not activate";

    // An index beyond the three guns is stored as it is and yields no weapon, so the launch
    // without an index that follows finds nothing to fire and the count stays 1.
    controller->LaunchWeapon(5);
    EXPECT_EQ(controller->CurrentWeapon(), 5);
    EXPECT_EQ(controller->GetCurrentWeapon(), nullptr);
    controller->LaunchWeapon();
    EXPECT_EQ(shots, 1);
}

}  // namespace
}  // namespace App::Combat

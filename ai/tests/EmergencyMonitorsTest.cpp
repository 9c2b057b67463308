/*
 * Checks two monitors that rebuild a list every few seconds and answer searches from it: one lists
 * bodies, the other burning vehicles. Objects are placed first, then enough time is stepped for a
 * rebuild, and only then is a search expected to find them. A search also checks the entries as
 * they are now, so one that no longer qualifies is passed over although it stays listed until the
 * next rebuild.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/monitors/DeathEnemiesMonitor.h"
#include "ai/monitors/FiresMonitor.h"
#include "ai/tests/fixtures/CrewScene.h"
#include "foundation/classification/Tags.h"
#include "foundation/fire/FireManager.h"
#include "foundation/fire/IVehicleFire.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/parking/DestroyGameObject.h"

namespace App::AI {
namespace {

class DeathEnemiesMonitorTest : public Engine::EngineTest {
protected:
    DeathEnemiesMonitorTest() {
        Tags::DeclareAll();
        monitor = Engine::GameObject::Create("DeathEnemiesMonitor")->AddComponent<DeathEnemiesMonitor>();
    }

    // Past the rebuild at 5 s.
    void Rebuild() { StepSeconds(DeathEnemiesMonitor::CheckInterval + 0.1f); }

    DeathEnemiesMonitor* monitor;
};

TEST_F(DeathEnemiesMonitorTest, ListsDeadHumansAtTheRootThenSkeletonsFromTheFirstRebuildOn) {
    Engine::GameObject& skeleton = Testing::MakeSkeleton({2, 0, 0});
    Health& dead = Testing::MakeDeadHuman({10, 0, 0});
    Health& living = Testing::MakeDeadHuman({1, 0, 0});
    // Made dead and then revived, so it differs from the listed human in its health and place
    // alone.
    living.ResetHealth(1.0f);
    Health& seated = Testing::MakeDeadHuman({1, 0, 0});
    seated.Transform().SetParent(&Engine::GameObject::Create("Car")->Transform());

    // Half a second short of the first rebuild. The 5.1 s stepped next end at 9.6 s, after the
    // rebuild at 5 s and before the one at 10 s.
    StepSeconds(4.5f);
    EXPECT_FALSE(monitor->FindAnyTarget({0, 0, 0}, 50.0f).IsValid()) << "nothing listed before the first rebuild";

    Rebuild();
    ASSERT_EQ(monitor->DeathTargets().size(), 2u) << "the living and the seated are left out";
    // The first listed, not the nearest: the human comes before the skeleton lying closer.
    EXPECT_EQ(monitor->FindAnyTarget({0, 0, 0}, 50.0f).GameObject(), &dead.GameObject());
    // The human at 10 m is out of this range, which leaves the skeleton at 2 m.
    EXPECT_EQ(monitor->FindAnyTarget({0, 0, 0}, 5.0f).GameObject(), &skeleton);
    EXPECT_FALSE(monitor->FindAnyTarget({0, 0, 0}, 5.0f).HasHealth());
    EXPECT_EQ(monitor->FindAnyTarget({0, 0, 0}, 10.0f).GameObject(), &dead.GameObject()) << "the range includes its end";
}

// The skeleton at 1 m lies within both ranges, so the 20 m search has to come back empty rather
// than settle for it, and the 50 m search has to pass it to reach the human at 40 m.
TEST_F(DeathEnemiesMonitorTest, TheHealthSearchNeverReturnsASkeleton) {
    Testing::MakeSkeleton({1, 0, 0});
    Health& far = Testing::MakeDeadHuman({40, 0, 0});
    Rebuild();
    EXPECT_FALSE(monitor->FindHealthTarget({0, 0, 0}, 20.0f).IsValid());
    const DeathTarget found = monitor->FindHealthTarget({0, 0, 0}, 50.0f);
    EXPECT_EQ(found.GetHealth(), &far);
    EXPECT_TRUE(found.HasHealth());
}

TEST_F(DeathEnemiesMonitorTest, BodiesRevivedCarriedOffOrSwitchedOffSinceTheRebuildAreNotReturned) {
    Health& revived = Testing::MakeDeadHuman({1, 0, 0});
    Health& carried = Testing::MakeDeadHuman({2, 0, 0});
    Health& hidden = Testing::MakeDeadHuman({3, 0, 0});
    Engine::GameObject& destroyed = Testing::MakeSkeleton({4, 0, 0});
    Rebuild();
    // All four must be listed first; otherwise the empty search below would prove nothing about
    // the later changes.
    ASSERT_EQ(monitor->DeathTargets().size(), 4u);

    revived.ResetHealth(0.5f);
    carried.Transform().SetParent(&Engine::GameObject::Create("Despawner")->Transform());
    hidden.GameObject().SetActive(false);
    // Gone at once, with no frame stepped, so no rebuild can drop the entry before the search
    // meets it.
    Engine::DestroyImmediate(&destroyed);
    EXPECT_FALSE(monitor->FindAnyTarget({0, 0, 0}, 50.0f).IsValid());
    EXPECT_EQ(monitor->DeathTargets().size(), 4u) << "the list itself waits for the next rebuild";
}

// A vehicle's engine fire as its explosion keeps it.
class EngineFire : public Engine::Behaviour, public IVehicleFire {
public:
    // The one source of the fire's state: set when a car is made and cleared by cooling down.
    bool burning = true;
    bool IsExploded() const override { return false; }
    bool IsInFire() override { return burning; }
    void CoolDownFire() override { burning = false; }
};

class FiresMonitorTest : public Engine::EngineTest {
protected:
    FiresMonitorTest() {
        Tags::DeclareAll();
        monitor = Engine::GameObject::Create("FiresMonitor")->AddComponent<FiresMonitor>();
    }

    // The fire manager is added last, when the engine fire and the despawner it may depend on are
    // already on the car.
    FireManager& Car(const glm::vec3& at, bool burning, bool despawner) {
        Engine::GameObject* car = Engine::GameObject::Create("Car");
        car->SetTag(Tags::Vehicle);
        car->Transform().SetPosition(at);
        car->AddComponent<EngineFire>()->burning = burning;
        if (despawner) car->AddComponent<Vehicles::DestroyGameObject>()->vehicle = true;
        return *car->AddComponent<FireManager>();
    }

    // Unlike a car, it has neither an engine fire nor a despawner: its fire is a child object
    // handed to the manager.
    FireManager& Wreck(const glm::vec3& at) {
        Engine::GameObject* wreck = Engine::GameObject::Create("Wreck");
        wreck->SetTag(Tags::Vehicle);
        wreck->Transform().SetPosition(at);
        auto* fire = wreck->AddComponent<FireManager>();
        fire->SetWreckFire(Engine::GameObject::Create("WreckFire", &wreck->Transform()));
        return *fire;
    }

    void Rebuild() { StepSeconds(FiresMonitor::CheckInterval + 0.1f); }

    FiresMonitor* monitor;
};

// Three cars must stay off the list: the one at 1 m has no despawner, the one at 2 m doesn't burn,
// and the one at 3 m has its despawner switched off. All are nearer than the two that count, so a
// search returning the car at 20 m, and none within 10 m, shows they were left out.
TEST_F(FiresMonitorTest, ListsBurningWrecksAndBurningCarsUnderTheirDespawner) {
    Car({1, 0, 0}, true, false);
    Car({2, 0, 0}, false, true);
    FireManager& despawnable = Car({20, 0, 0}, true, true);
    FireManager& wreck = Wreck({30, 0, 0});
    Car({3, 0, 0}, true, true).GetComponent<Vehicles::DestroyGameObject>()->SetEnabled(false);

    EXPECT_EQ(monitor->FindFireWithinDistance({0, 0, 0}, 100.0f), nullptr) << "before the first rebuild";
    Rebuild();
    EXPECT_EQ(monitor->FireCount(), 2u);
    EXPECT_EQ(monitor->FindFireWithinDistance({0, 0, 0}, 100.0f), &despawnable);
    EXPECT_EQ(monitor->FindFireWithinDistance({0, 0, 0}, 10.0f), nullptr);
    // The wreck at 30 m is exactly 5 m from this point, so the end of the range counts; the car at
    // 20 m is 15 m away.
    EXPECT_EQ(monitor->FindFireWithinDistance({35, 0, 0}, 5.0f), &wreck);

    Engine::DestroyImmediate(&despawnable.GameObject());
    EXPECT_EQ(monitor->FindFireWithinDistance({0, 0, 0}, 100.0f), &wreck) << "a destroyed entry is skipped";
}

}  // namespace
}  // namespace App::AI

/*
 * Checks how a fire is detected and put out by sustained cooling, for two sources: a vehicle's
 * explosion component, reached through IVehicleFire, and a plain scene object set as the wreck's
 * fire. CoolDown adds up the seconds it is given and returns true once they reach three, at which
 * point the source is extinguished. The running total is dropped when the fire goes out, and reads
 * -1 while no cooling is under way.
 */
#include <gtest/gtest.h>

#include "foundation/fire/FireManager.h"
#include "foundation/fire/IVehicleFire.h"
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

// A vehicle's explosion component reduced to its two engine fires.
class FakeExplosion : public Engine::Behaviour, public IVehicleFire {
public:
    bool IsExploded() const override { return exploded; }
    bool IsInFire() override { return engineFires > 0; }
    // Clears both engine fires in one call and counts it, so a test can tell a single
    // extinguishing from one repeated on every cooling step.
    void CoolDownFire() override {
        engineFires = 0;
        ++coolings;
    }

    bool exploded = false;
    int engineFires = 0;
    int coolings = 0;
};

class FireManagerTest : public Engine::EngineTest {
protected:
    // A wreck whose fire is a scene object.
    FireManager* MakeWreck(bool burning) {
        Engine::GameObject* wreck = Engine::GameObject::Create("Wreck");
        wreckFire = Engine::GameObject::Create("WreckFire");
        wreckFire->Transform().SetParent(&wreck->Transform());
        wreckFire->SetActive(burning);
        // No explosion component is added here, so the manager has to rely on the fire object it
        // is given next.
        auto* fire = wreck->AddComponent<FireManager>();
        fire->SetWreckFire(wreckFire);
        return fire;
    }

    // A vehicle with its explosion component.
    FireManager* MakeVehicle(int engineFires) {
        Engine::GameObject* vehicle = Engine::GameObject::Create("Car");
        explosion = vehicle->AddComponent<FakeExplosion>();
        explosion->engineFires = engineFires;
        return vehicle->AddComponent<FireManager>();
    }

    // Both pointers refer to the object made by the latest helper call, and stay null until the
    // matching helper has run.
    Engine::GameObject* wreckFire = nullptr;
    FakeExplosion* explosion = nullptr;
};

TEST_F(FireManagerTest, ThreeSecondsOfCoolingPutEitherKindOfFireOut) {
    for (bool onWreck : {true, false}) {
        SCOPED_TRACE(onWreck ? "wreck fire" : "engine fires");
        FireManager* fire = onWreck ? MakeWreck(true) : MakeVehicle(2);
        ASSERT_TRUE(fire->IsInFire());
        EXPECT_FALSE(fire->CoolDown(1.0f));
        EXPECT_FALSE(fire->CoolDown(1.0f));
        EXPECT_TRUE(fire->CoolDown(1.0f));
        EXPECT_FALSE(fire->IsInFire());
        // -1 is a marker for no cooling in progress, not a measured time, hence the exact
        // comparison.
        EXPECT_EQ(fire->CurrentExtinguishDuration(), -1.0f);
        if (onWreck) {
            EXPECT_FALSE(wreckFire->ActiveSelf());
        } else {
            // Three cooling calls but one extinguishing: the explosion is told only when the total
            // reaches three seconds.
            EXPECT_EQ(explosion->coolings, 1);
        }
    }
}

TEST_F(FireManagerTest, CoolingSurvivesAPauseWhileItBurnsButNotTheFireGoingOut) {
    FireManager* fire = MakeVehicle(2);
    Step();
    EXPECT_FALSE(fire->CoolDown(2.0f));
    StepSeconds(5.0f);  // the cannon looks away; the fire still burns
    EXPECT_FLOAT_EQ(fire->CurrentExtinguishDuration(), 2.0f);
    EXPECT_TRUE(fire->CoolDown(1.0f));

    // The fire goes out by itself after partial cooling, and lights again: the cooling starts over.
    explosion->engineFires = 1;
    // The total began again after the first fire was put out, so two seconds are not enough here.
    EXPECT_FALSE(fire->CoolDown(2.0f));
    explosion->engineFires = 0;
    // A frame has to pass with no fire burning for the manager to notice and drop the two seconds.
    Step();
    EXPECT_EQ(fire->CurrentExtinguishDuration(), -1.0f);
    explosion->engineFires = 1;
    // Had the earlier two seconds survived, this would make three and return true.
    EXPECT_FALSE(fire->CoolDown(1.0f));
    EXPECT_FLOAT_EQ(fire->CurrentExtinguishDuration(), 1.0f);
}

TEST_F(FireManagerTest, WreckAndFireComeFromTheExplosionWhenThereIsOne) {
    struct Case {
        const char* name;
        // When false, no FakeExplosion is added, and the exploded and engineFires columns are not
        // used.
        bool explosion;
        bool exploded;   // explosion's state
        int engineFires;
        bool wreckFireSet;
        bool wreckFireActive;
        bool inFire;
        bool wreck;
    };
    // With an explosion component, IsWreck follows its exploded flag and IsInFire its engine
    // fires. Without one, having a fire object at all makes the thing a wreck, and that object
    // being active makes it burn, so a burned-out wreck is still a wreck.
    const Case cases[] = {
        {"vehicle, intact", true, false, 0, false, false, false, false},
        {"vehicle, burning", true, false, 1, false, false, true, false},
        {"vehicle, exploded and burning", true, true, 2, false, false, true, true},
        // A fire object beside an explosion component is not read.
        {"vehicle with a stray fire object", true, false, 0, true, true, false, false},
        {"wreck, burning", false, false, 0, true, true, true, true},
        {"wreck, burned out", false, false, 0, true, false, false, true},
        {"no fire at all", false, false, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* go = Engine::GameObject::Create(c.name);
        if (c.explosion) {
            auto* e = go->AddComponent<FakeExplosion>();
            e->exploded = c.exploded;
            e->engineFires = c.engineFires;
        }
        auto* fire = go->AddComponent<FireManager>();
        if (c.wreckFireSet) {
            Engine::GameObject* flame = Engine::GameObject::Create("WreckFire");
            flame->SetActive(c.wreckFireActive);
            fire->SetWreckFire(flame);
        }
        EXPECT_EQ(fire->IsInFire(), c.inFire);
        EXPECT_EQ(fire->IsWreck(), c.wreck);
    }
}

TEST_F(FireManagerTest, WreckFireUnderAnInactiveParentDoesNotBurn) {
    FireManager* fire = MakeWreck(true);
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    holder->SetActive(false);
    // The fire object's own active flag stays on; only its new parent is inactive. Burning
    // therefore depends on the state in the hierarchy, while being a wreck needs just the fire
    // object to be set.
    wreckFire->Transform().SetParent(&holder->Transform());
    EXPECT_FALSE(fire->IsInFire());
    EXPECT_TRUE(fire->IsWreck());
}

}  // namespace
}  // namespace App

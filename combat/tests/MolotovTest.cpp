/*
 * Throws pooled molotovs in a small physics world and checks when they burst, whom the fire hurts
 * and in whose name, how a used bottle comes back from the pool, and how a burning person ends as
 * a skeleton. The fixture builds the ground, the pool and the bottle template. Throw takes a
 * bottle out of the pool, and a test then either steps frames until impact or fuse bursts it, or
 * calls Explode directly. Whether it has burst is read from the fire child, which starts inactive.
 * People and vehicles are created and given a frame before the burst that should reach them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/EnemyPooler.h"
#include "ai/HumanPooler.h"
#include "ai/Poolable.h"
#include "ai/Resetor.h"
#include "ai/SmartPooler.h"
#include "combat/elements/DecalInstanced.h"
#include "combat/elements/Skeleton.h"
#include "combat/elements/SkeletonEmitter.h"
#include "combat/elements/SkeletonMappingScriptableObject.h"
#include "combat/tests/fixtures/BurnableTargets.h"
#include "combat/throwables/MolotovExplosion.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/WhoIs.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/EngineTest.h"

namespace App::Combat {
namespace {

// A ground, the pools, and a molotov template of a one-kilogram bottle whose fire leaves a burn mark.
class MolotovTest : public Engine::EngineTest {
protected:
    MolotovTest() {
        Tags::DeclareAll();
        WhoIs::Initialize();
        auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::BoxCollider>();
        // The box is 1 m thick and centred at y = -0.5, so its top face lies at y = 0 and heights
        // in the tests are heights above the ground.
        ground->SetSize({100.0f, 1.0f, 100.0f});
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
        pool = Engine::GameObject::Create("Pool")->AddComponent<AI::SmartPooler>();
        thrower = Engine::GameObject::Create("Thrower");
        burnMark = std::make_shared<Engine::Template>("BurnMark", [](Engine::GameObject&) {});
        // The builder runs whenever a bottle is made and reads burnMark through this, so the
        // fixture has to outlive the template's use.
        molotov = std::make_shared<Engine::Template>("Molotov", [this](Engine::GameObject& root) {
            root.AddComponent<Engine::Rigidbody>()->SetMass(1.0f);
            root.AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
            auto* bottle = Engine::GameObject::Create("Bottle", &root.Transform());
            auto* fire = Engine::GameObject::Create("Fire", &root.Transform());
            auto* decal = fire->AddComponent<DecalInstanced>();
            decal->SetDecalPrefab(burnMark);
            decal->SetFire(fire->AddComponent<Engine::ParticleSystem>());
            // Burst takes an active fire as proof of the explosion. Left active here, the fire
            // would make SecondsToBurst return 0 for a bottle that is still whole.
            fire->SetActive(false);
            auto* explosion = root.AddComponent<MolotovExplosion>();
            explosion->unbreakedObject = bottle;
            explosion->explosionObject = fire;
            root.AddComponent<AI::Resetor>();
        });
    }

    // Takes a bottle from the pool and sets its velocity and owner afresh, since a reused bottle
    // may have had others. The reference points into the pooled object: after a Push the next
    // Throw can return the same one.
    MolotovExplosion& Throw(const glm::vec3& at, const glm::vec3& velocity = glm::vec3(0.0f)) {
        Engine::GameObject* thrown = pool->Pop(*molotov, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        thrown->GetComponent<Engine::Rigidbody>()->SetVelocity(velocity);
        auto* explosion = thrown->GetComponent<MolotovExplosion>();
        explosion->owner = thrower;
        return *explosion;
    }

    static bool Burst(const MolotovExplosion& molotov) { return molotov.explosionObject->ActiveSelf(); }

    // Seconds until the molotov bursts, at most the given time.
    float SecondsToBurst(const MolotovExplosion& molotov, float seconds) {
        float elapsed = 0.0f;
        // Counts whole frames, so the result is exact to one FrameDelta. A bottle that has already
        // burst gives 0 without a step, and one that does not burst gives about the limit: with a
        // limit of 4 s that lies beyond the 3.1 s the soft drop allows, and the test fails.
        while (!Burst(molotov) && elapsed < seconds) {
            Step();
            elapsed += FrameDelta;
        }
        return elapsed;
    }

    AI::SmartPooler* pool = nullptr;
    Engine::GameObject* thrower = nullptr;
    std::shared_ptr<Engine::Template> burnMark;
    std::shared_ptr<Engine::Template> molotov;
};

TEST_F(MolotovTest, AHardLandingBurstsAtOnceAndASoftDropAfterThreeSeconds) {
    struct Case {
        const char* name;
        glm::vec3 velocity;
        // Inclusive bounds in seconds for the result of SecondsToBurst.
        float earliest, latest;
        // Lying on the ground when it bursts; a hard landing may burst it a little into the ground.
        bool marksGround;
    };
    const Case cases[] = {
        {"thrown at the ground", {0.0f, -12.0f, 0.0f}, 0.0f, 0.5f, false},
        {"dropped from the hand", {0.0f, 0.0f, 0.0f}, 2.95f, 3.1f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bottle's centre starts at 0.4 m and its radius is 0.1 m, so it has 0.3 m to fall. At
        // 12 m/s that takes about 0.025 s, well inside the 0.5 s allowed. The first bottle is not
        // pushed back, but it is a trigger by then and does not hold up the second one dropped at
        // the same spot.
        MolotovExplosion& thrown = Throw({0.0f, 0.4f, 0.0f}, c.velocity);
        const float seconds = SecondsToBurst(thrown, 4.0f);
        EXPECT_GE(seconds, c.earliest);
        EXPECT_LE(seconds, c.latest);
        EXPECT_FALSE(thrown.unbreakedObject->ActiveSelf());
        EXPECT_TRUE(thrown.GetComponent<Engine::Rigidbody>()->IsKinematic());
        EXPECT_TRUE(thrown.GetComponent<Engine::Collider>()->IsTrigger());
        EXPECT_FALSE(thrown.Enabled());
        if (c.marksGround) {
            EXPECT_NE(thrown.explosionObject->GetComponent<DecalInstanced>()->Decal(), nullptr);
        }
    }
}

TEST_F(MolotovTest, TheBurstSetsThePeopleInReachOnFireInTheThrowersName) {
    // The two distances bracket the reach of the burst rather than pin it down: a person at 4 m
    // must burn and one at 12 m must not.
    HumanFireManager* near = Testing::MakeBurnablePerson("Near", {4.0f, 0.0f, 0.0f});
    HumanFireManager* far = Testing::MakeBurnablePerson("Far", {12.0f, 0.0f, 0.0f});
    Step();
    // Explode is called directly, without waiting for fuse or impact, and no frame is stepped
    // before the checks. The people must therefore be alight by the time the call returns.
    Throw({0.0f, 0.4f, 0.0f}).Explode();
    EXPECT_TRUE(near->IsBurning());
    EXPECT_FALSE(near->IsBurningByAcid());
    EXPECT_EQ(near->Agressor(), thrower);
    EXPECT_FALSE(far->IsBurning());
}

// Each collider in reach counts: a car's three colliders take the damage three times; a bicycle burns no
// more than its rider.
TEST_F(MolotovTest, VehiclesInReachAreHurtPerColliderAndTheirDriversCatchFire) {
    Vehicles::VehicleComponents* car = Testing::MakeBurnableVehicle("Car", {3.0f, 0.0f, 0.0f}, true);
    Vehicles::VehicleComponents* bicycle = Testing::MakeBurnableVehicle(
        "Bicycle", {-3.0f, 0.0f, 0.0f}, true, Tags::Bicycle, Tags::BicycleCollider);
    Step();
    auto* carHealth = car->GetComponent<Health>();
    auto* bicycleHealth = bicycle->GetComponent<Health>();
    // Health is compared as a difference, so the test does not depend on the amount the fixture
    // gives a vehicle.
    const float carBefore = carHealth->GetCurrentHealthNumeric();
    const float bicycleBefore = bicycleHealth->GetCurrentHealthNumeric();
    std::vector<Engine::GameObject*> agressors;
    // The handler notes the attacker of each hit on the car; the list is compared with three
    // throwers below, which checks the number of hits and their author at once.
    carHealth->OnDamage.Add([&](float, int type, Engine::GameObject* from) {
        EXPECT_EQ(type, DamageTypes::Shot);
        agressors.push_back(from);
    });

    Throw({0.0f, 0.4f, 0.0f}).Explode();
    EXPECT_FLOAT_EQ(carBefore - carHealth->GetCurrentHealthNumeric(), 3.0f * MolotovExplosion::VehicleDamage);
    EXPECT_EQ(agressors, std::vector<Engine::GameObject*>(3, thrower));
    EXPECT_FLOAT_EQ(bicycleHealth->GetCurrentHealthNumeric(), bicycleBefore);
    for (const Vehicles::VehicleComponents* vehicle : {car, bicycle}) {
        const auto* driver = vehicle->driver->GameObject().GetComponent<HumanFireManager>();
        EXPECT_TRUE(driver->IsBurning()) << vehicle->GameObject().Name();
        EXPECT_EQ(driver->Agressor(), thrower);
    }
}

TEST_F(MolotovTest, TwoMolotovsInARowComeIntactFromThePool) {
    MolotovExplosion& first = Throw({0.0f, 0.4f, 0.0f});
    first.Explode();
    // The template adds no Poolable itself; the component is found on the bottle once it has come
    // through Pop. Push returns the bottle while it is still in its burst state, so that the next
    // Pop has something to restore.
    first.GetComponent<AI::Poolable>()->Push();
    MolotovExplosion& second = Throw({0.0f, 0.4f, 0.0f});
    // The rest of the test means something only if this holds: a newly built bottle would pass the
    // checks below without showing that a used one is restored.
    EXPECT_EQ(&second, &first) << "the pool hands the same bottle out again";
    EXPECT_TRUE(second.Enabled());
    EXPECT_TRUE(second.unbreakedObject->ActiveSelf());
    EXPECT_FALSE(second.explosionObject->ActiveSelf());
    EXPECT_FALSE(second.GetComponent<Engine::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(second.GetComponent<Engine::Collider>()->IsTrigger());
    EXPECT_GT(SecondsToBurst(second, 4.0f), 2.9f) << "its fuse starts again with the new throw";
}

// A person set on fire by the bottle loses 25 every 2 s from the burst on, dies burning and is left as the
// burned skeleton while the body goes back to its pool.
TEST_F(MolotovTest, APersonBurnsDownToTheBurnedSkeleton) {
    auto* humans = Engine::GameObject::Create("Humans");
    auto* enemies = humans->AddComponent<AI::EnemyPooler>();
    // Collects the template names in the order they are built. The templates hold a reference to
    // it, so it is declared before the mapping that keeps them.
    std::vector<std::string> made;
    auto skeleton = [&made](const std::string& name) {
        // The name is copied into the builder, because the parameter is a reference that may be
        // gone by the time a skeleton is built.
        return std::make_shared<Engine::Template>(name, [&made, name](Engine::GameObject& root) {
            root.AddComponent<Skeleton>();
            made.push_back(name);
        });
    };
    auto mapping = std::make_shared<SkeletonMappingScriptableObject>();
    // Each slot gets a name of its own, so the final list tells which variants were chosen and a
    // green or electrified skeleton would show up in it.
    mapping->skeletonPrefab = skeleton("Skeleton");
    mapping->burnedSkeletonPrefab = skeleton("Burned");
    mapping->greenSkeletonPrefab = skeleton("Green");
    mapping->electrifiedSkeletonPrefab = skeleton("Electrified");
    mapping->skeletonFirePrefab = skeleton("Fire");
    mapping->greenSkeletonFirePrefab = skeleton("GreenFire");

    HumanFireManager* person = Testing::MakeBurnablePerson("Person", {4.0f, 0.0f, 0.0f});
    Engine::GameObject& body = person->GameObject();
    // The body is switched off while components are added, so that the emitter already has its
    // mapping when it is activated.
    body.SetActive(false);
    body.AddComponent<AI::Resetor>();
    body.AddComponent<SkeletonEmitter>()->SetMapping(mapping);
    body.SetActive(true);
    // The person belongs to the pool of humans and is out of it, as a pedestrian is.
    body.Transform().SetParent(&humans->Transform());
    enemies->SetCivilPooler(humans->AddComponent<AI::HumanPooler>());
    enemies->Pop(AI::EnemyType::Civil);
    auto* health = body.GetComponent<Health>();
    health->SetMaxHealth(100.0f);
    // ResetHealth takes a share of the maximum, so 1.0 fills up to the 100 set just before; the
    // order of the two calls matters.
    health->ResetHealth(1.0f);
    Step();

    Throw({0.0f, 0.4f, 0.0f}).Explode();
    struct Moment {
        float seconds;
        float health;
    };
    // The first tick comes at the next frame, then one every 2 s: four ticks of 25 kill at 6 s.
    const Moment moments[] = {{0.1f, 75.0f}, {2.1f, 50.0f}, {4.1f, 25.0f}};
    float elapsed = 0.0f;
    for (const Moment& moment : moments) {
        // The moments are measured from the burst, so only the difference is stepped: 0.1 s, then
        // 2 s, then 2 s. Each check falls 0.1 s after a tick is due, which keeps it clear of frame
        // rounding.
        StepSeconds(moment.seconds - elapsed);
        elapsed = moment.seconds;
        EXPECT_FLOAT_EQ(health->GetCurrentHealthNumeric(), moment.health) << "at " << moment.seconds << " s";
    }
    // Steps from 4.1 s to 6.1 s, over the fourth tick, which takes the last 25.
    StepSeconds(6.1f - elapsed);
    ASSERT_TRUE(health->Dead());
    EXPECT_EQ(health->DeathDamageType(), DamageTypes::Burn);
    EXPECT_TRUE(body.ActiveInHierarchy()) << "the body burns on for a second";
    StepSeconds(1.1f);
    // The comparison covers the order as well: the burning skeleton is built before the burned
    // one, and nothing else is built.
    EXPECT_EQ(made, (std::vector<std::string>{"Fire", "Burned"}));
    EXPECT_FALSE(body.ActiveInHierarchy()) << "the body is back in its pool";
}

}  // namespace
}  // namespace App::Combat

/*
 * Takes a car through damage, fire and destruction in a test world and checks what is left of it.
 * The fixture builds the car inactive; a test finishes wiring it, wakes it with Create(), changes
 * its health or sends it a message, and steps frames so that the explosion component can react.
 * Fire manager, hub and explosion sit on one object and share its health, so water, messages and
 * occupants all meet there. Once the car has been replaced by its wreck, the fixture's pointers
 * into it must not be used, and the remains are looked up by name.
 */
#include <memory>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/fire/FireManager.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/Shader.h"
#include "platform/resources/Resources.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleExplosion.h"
#include "vehicles/WreckDestroyer.h"

namespace App::Vehicles {
namespace {

// Large against the single points of damage dealt below: one point is 0.1 percent, so a car reset
// to half health stays at about 0.499, well inside the range of the light fire.
constexpr float MaxHealth = 1000.0f;

// A car floating at (3, 0, 7) with its two engine fires, a driver and a passenger who can die, and a wreck
// template that removes itself.
class VehicleExplosionTest : public Engine::EngineTest {
protected:
    VehicleExplosionTest() {
        Tags::DeclareAll();
        MakeCar();
    }

    // The car stays inactive while it is assembled, so that a test can still set fields such as
    // the hub's driver before the components are created. A second call overwrites the pointers
    // with those of a new car.
    void MakeCar() {
        car = Engine::GameObject::Create("Car");
        car->SetActive(false);
        car->Transform().SetPosition({3.0f, 0.0f, 7.0f});
        body = car->AddComponent<Engine::Rigidbody>();
        body->SetMass(1000.0f);
        // There is no ground in this world; without gravity the car keeps its height and the
        // velocities a test sets.
        body->SetUseGravity(false);
        health = car->AddComponent<Health>();
        health->SetMaxHealth(MaxHealth);
        hub = car->AddComponent<VehicleComponents>();
        explosion = car->AddComponent<VehicleExplosion>();
        explosion->engineFire1 = Engine::GameObject::Create("Fire", &car->Transform());
        explosion->engineFire2 = Engine::GameObject::Create("Fire2", &car->Transform());
        explosion->burnedVehiclePrefab = wreck;
        fire = car->AddComponent<FireManager>();
    }

    // Call this after the last field is set. The step gives the components their first frame
    // before the test acts on them.
    void Create() {
        car->SetActive(true);
        Step();
    }
    // The person is not a child of the car. Only the transform stored in the hub ties the two
    // together, so a death seen here has come through the hub.
    Health& Occupant(const char* name) {
        auto* person = Engine::GameObject::Create(name);
        return *person->AddComponent<Health>();
    }
    // A yaw of 90 degrees turns forward from +Z to +X. The car keeps facing +Z, so motion along x
    // can only come from the player's facing.
    Engine::GameObject& PlayerFacingX() {
        auto* player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
        player->Transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        return *player;
    }
    bool Light() const { return explosion->engineFire1->ActiveSelf(); }
    bool Heavy() const { return explosion->engineFire2->ActiveSelf(); }

    // Initialised before the constructor's body runs, which MakeCar relies on when it hands the
    // template to the explosion. The wreck has the car's mass and no gravity, so a velocity handed
    // over can be compared directly.
    const std::shared_ptr<Engine::Template> wreck =
        std::make_shared<Engine::Template>("Wreck", [](Engine::GameObject& root) {
            auto* wreckBody = root.AddComponent<Engine::Rigidbody>();
            wreckBody->SetMass(1000.0f);
            wreckBody->SetUseGravity(false);
            root.AddComponent<WreckDestroyer>();
        });
    // These pointers do not own anything; MakeCar sets them and the scene owns the objects.
    Engine::GameObject* car;
    Engine::Rigidbody* body;
    Health* health;
    VehicleComponents* hub;
    VehicleExplosion* explosion;
    FireManager* fire;
};

TEST_F(VehicleExplosionTest, TheEngineBurnsLightlyFromEightyPercentAndHeavilyFromThirty) {
    Create();
    struct Case {
        float health;
        bool light;
        bool heavy;
    };
    // Both limits belong to the fire below them: 0.81 does not burn, 0.8 burns lightly, 0.31 still
    // does, and 0.3 burns heavily. The heavy fire replaces the light one, so the two are not on
    // together.
    const Case cases[] = {{1.0f, false, false}, {0.81f, false, false}, {0.8f, true, false},
                          {0.31f, true, false}, {0.3f, false, true},   {0.05f, false, true}};
    for (const Case& c : cases) {
        health->ResetHealth(c.health);
        Step();
        EXPECT_EQ(Light(), c.light) << c.health;
        EXPECT_EQ(Heavy(), c.heavy) << c.health;
        EXPECT_EQ(explosion->IsInFire(), c.light || c.heavy) << c.health;
    }
}

TEST_F(VehicleExplosionTest, PutOutFireRelightsOnlyAfterDamageFromASecondBeforeTheCoolingOn) {
    struct Case {
        float damageBeforeCooling;  // seconds
        bool relights;
    };
    // Both passes use the same car, which is switched off at the end of one and woken again by
    // Create(). Damage 0.5 s before the cooling is recent enough to relight the fire, damage 1.5 s
    // before is not.
    for (const Case c : {Case{0.5f, true}, Case{1.5f, false}}) {
        Create();
        health->ResetHealth(0.5f);
        health->ApplyDamage(1.0f, 0, nullptr);
        StepSeconds(c.damageBeforeCooling);
        explosion->CoolDownFire();
        // Cooling acts at once, without a frame; relighting needs the step that follows.
        EXPECT_FALSE(explosion->IsInFire());
        Step();
        EXPECT_EQ(explosion->IsInFire(), c.relights) << c.damageBeforeCooling;
        StepSeconds(2.0f);
        EXPECT_EQ(explosion->IsInFire(), c.relights) << c.damageBeforeCooling << ": no change without new damage";
        health->ApplyDamage(1.0f, 0, nullptr);
        Step();
        EXPECT_TRUE(Light()) << c.damageBeforeCooling << ": damage after the cooling lights it again";
        // Relighting also clears the time of the cooling: a negative value means that no cooling
        // is in force.
        EXPECT_LT(explosion->FireCooledAt(), 0.0f);
        car->SetActive(false);
    }
}

TEST_F(VehicleExplosionTest, WaterPutsTheEngineFireOutThroughTheFireState) {
    Create();
    health->ResetHealth(0.5f);
    Step();
    EXPECT_TRUE(fire->IsInFire());
    EXPECT_FALSE(fire->IsWreck());
    // The fire takes three doses of 1.0. The first two return false, and the one that puts it out
    // returns true.
    EXPECT_FALSE(fire->CoolDown(1.0f));
    EXPECT_FALSE(fire->CoolDown(1.0f));
    EXPECT_TRUE(fire->CoolDown(1.0f));
    EXPECT_FALSE(explosion->IsInFire());
    Step();
    EXPECT_FALSE(explosion->IsInFire()) << "the fire stays out until the car is hurt again";
}

TEST_F(VehicleExplosionTest, AddForceVehiclePushesAlongThePlayersForward) {
    PlayerFacingX();
    Create();
    // The force acts as an impulse: 10000 on a mass of 1000 gives 10 m/s.
    EXPECT_TRUE(car->SendMessage("AddForceVehicle", 10000.0f));
    Step(2);
    EXPECT_NEAR(body->Velocity().x, 10.0f, 0.5f);
}

TEST_F(VehicleExplosionTest, AtZeroHealthTheCarBecomesItsWreckKillingTheOccupantsAndTheWreckGoesAfter45s) {
    Health& driver = Occupant("Driver");
    Health& passenger = Occupant("Passenger");
    hub->driver = &driver.Transform();
    hub->passenger = &passenger.Transform();
    Create();
    body->SetVelocity({0.0f, 0.0f, 4.0f});
    health->Kill(0);
    Step();
    EXPECT_TRUE(driver.Dead());
    EXPECT_TRUE(passenger.Dead());
    // The car and its explosion are gone by now: the wreck is found by name.
    Engine::Ref<Engine::GameObject> remains = Engine::FindObject("Wreck(Clone)");
    ASSERT_TRUE(remains);
    EXPECT_EQ(remains->Name(), "Wreck(Clone)");
    // The car moves at 4 m/s while the frame runs, so the tolerance of 0.2 m allows for 0.05 s of
    // travel.
    EXPECT_NEAR(remains->Transform().Position().z, 7.0f, 0.2f);
    EXPECT_NEAR(remains->GetComponent<Engine::Rigidbody>()->Velocity().z, 4.0f, 0.1f) << "the car's velocity";
    Step();
    EXPECT_EQ(Engine::FindObject("Car"), nullptr);

    // The wait of 44 s ends just short of the wreck's 45 s, and 1.1 s more passes them. The Ref
    // turns false when its object is destroyed, so it can be tested where a raw pointer could not.
    StepSeconds(44.0f);
    EXPECT_TRUE(remains);
    StepSeconds(1.1f);
    EXPECT_FALSE(remains);
}

TEST_F(VehicleExplosionTest, AKickedCarThrowsItsWreckAlongThePlayersFacing) {
    PlayerFacingX();
    for (bool isCar : {true, false}) {
        explosion->Car = isCar;
        Create();
        // A force of zero marks the car as kicked without moving it, so the 15 m/s expected below
        // must come from the explosion. The car's own 2 m/s along z is kept beside it.
        car->SendMessage("AddForceVehicle", 0.0f);
        body->SetVelocity({0.0f, 0.0f, 2.0f});
        health->Kill(0);
        Step();
        Engine::GameObject* wreckObject = Engine::FindObject("Wreck(Clone)");
        ASSERT_NE(wreckObject, nullptr) << isCar;
        auto* wreckBody = wreckObject->GetComponent<Engine::Rigidbody>();
        EXPECT_NEAR(wreckBody->Velocity().x, isCar ? 15.0f : 0.0f, 0.5f) << isCar;
        EXPECT_NEAR(wreckBody->Velocity().z, 2.0f, 0.1f) << isCar;
        // The wreck is removed at once so that the next pass cannot find it by the same name. The
        // car has gone too, hence the new one.
        Engine::DestroyImmediate(wreckObject);
        Step();
        MakeCar();
    }
}

TEST_F(VehicleExplosionTest, ASquashedCarBurnsWhereItStandsKeepingOnlyWhatAWreckHas) {
    auto burned = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
    Engine::Resources::RegisterLoader<Engine::Material>(
        [burned](std::string_view path) { return path == "BurnedMaterial" ? burned : nullptr; });
    auto* paint = Engine::GameObject::Create("Paint", &car->Transform())->AddComponent<Engine::MeshRenderer>();
    // Two empty slots show that each slot gets the burned material, not just the first.
    paint->SetSharedMaterials({nullptr, nullptr});
    car->AddComponent<Engine::BoxCollider>();
    Health& driver = Occupant("Driver");
    hub->driver = &driver.Transform();
    Create();
    // The squash has to be known before the health reaches zero, because it makes the car itself
    // the wreck instead of having the template spawned.
    health->Squash(false, 9);
    health->Kill(0);
    Step(2);
    EXPECT_TRUE(driver.Dead());
    EXPECT_EQ(explosion->BurnedVehicle(), car);
    EXPECT_EQ(Engine::FindObject("Wreck(Clone)"), nullptr) << "no wreck is made";
    EXPECT_EQ(paint->SharedMaterials(), (std::vector<std::shared_ptr<Engine::Material>>{burned, burned}));
    EXPECT_NE(car->GetComponent<Engine::Rigidbody>(), nullptr) << "the wreck has one";
    EXPECT_EQ(car->GetComponent<Engine::BoxCollider>(), nullptr) << "the wreck has none";
    EXPECT_EQ(car->GetComponent<VehicleComponents>(), nullptr);
    EXPECT_EQ(car->GetComponent<VehicleExplosion>(), explosion);
    EXPECT_TRUE(explosion->IsExploded());
    // Longer than the 45 s after which a spawned wreck removes itself.
    StepSeconds(50.0f);
    EXPECT_NE(Engine::FindObject("Car"), nullptr) << "a squashed wreck stays";
}

}  // namespace
}  // namespace App::Vehicles

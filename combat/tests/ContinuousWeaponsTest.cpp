#include <memory>

#include <gtest/gtest.h>

#include "combat/guns/BeamWeapon.h"
#include "combat/guns/FlamethrowerWeapon.h"
#include "combat/tests/fixtures/BurnableTargets.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/health/Health.h"
#include "foundation/physics/TriggerStaySensor.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"

namespace App::Combat {
namespace {

// A flamethrower at the origin pointing along +z: its flame is a trigger box one unit long in the flame's
// frame, so that the flame's length (the local z scale) stretches it to the reach. Only the ground layer cuts
// the flame, and the flame's own volume is out of the ray's way.
class FlamethrowerTest : public Engine::EngineTest {
protected:
    FlamethrowerTest() {
        Tags::DeclareAll();
        WhoIs::Initialize();
        owner = Engine::GameObject::Create("Owner");
        auto* gun = Engine::GameObject::Create("Flamethrower");
        gun->SetActive(false);
        gun->AddComponent<Engine::AudioSource>();
        auto* outer = Engine::GameObject::Create("FlameOuter", &gun->Transform());
        outer->Transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto* flame = Engine::GameObject::Create("Flame", &outer->Transform());
        flame->SetLayer(Layers::IgnoreRaycast);
        auto* volume = flame->AddComponent<Engine::BoxCollider>();
        volume->SetIsTrigger(true);
        volume->SetSize({1.0f, 1.0f, 1.0f});
        volume->SetCenter({0.0f, 0.0f, 0.5f});
        flame->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        weapon = gun->AddComponent<FlamethrowerWeapon>();
        weapon->flameOuter = &outer->Transform();
        weapon->flameCollider = flame->AddComponent<TriggerStaySensor>();
        weapon->layerMask = 1 << Layers::Ground;
        weapon->SetOwner(owner);
        gun->SetActive(true);
    }

    // The trigger held for that long, pulled every frame as the gun module does.
    void Hold(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            weapon->Shoot();
            Step();
        }
    }

    float FlameLength() const { return weapon->flameOuter->LocalScale().z; }

    Engine::GameObject* owner = nullptr;
    FlamethrowerWeapon* weapon = nullptr;
};

TEST_F(FlamethrowerTest, AFullLoadBurnsInAboutSixSecondsThenTheReserveReloadsWhileTheTriggerIsHeld) {
    int reloads = 0;
    weapon->RegisterOnReload(this, [&] { ++reloads; });
    weapon->SetAmmo(100);
    weapon->SetAmmoReserve(1);

    Hold(3.0f);
    EXPECT_NEAR(weapon->Fuel(), 100.0f - 16.0f * 3.0f, 0.5f);
    EXPECT_TRUE(weapon->Shooting());
    Hold(3.4f);
    EXPECT_EQ(weapon->GetAmmo(), 0);
    EXPECT_TRUE(weapon->Reloading()) << "the reload starts as soon as the load is empty";
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(weapon->Shooting());

    Hold(2.6f);
    EXPECT_FALSE(weapon->Reloading());
    EXPECT_EQ(weapon->GetAmmoReserve(), 0);
    EXPECT_TRUE(weapon->Shooting()) << "the flame resumes with the new load";
    EXPECT_GT(weapon->Fuel(), 95.0f);
    EXPECT_EQ(reloads, 1);
}

TEST_F(FlamethrowerTest, DryWithoutReserveItNeitherFiresNorReloads) {
    weapon->SetAmmo(0);
    weapon->SetAmmoReserve(0);
    Hold(1.0f);
    EXPECT_FALSE(weapon->Shooting());
    EXPECT_FALSE(weapon->Reloading());
    EXPECT_FALSE(weapon->flameCollider->GameObject().ActiveSelf());
}

TEST_F(FlamethrowerTest, InfiniteFuelStaysFull) {
    weapon->infiniteAmmo = true;
    Hold(10.0f);
    EXPECT_EQ(weapon->GetAmmo(), 100);
    EXPECT_TRUE(weapon->Shooting());
}

TEST_F(FlamethrowerTest, TheFlameStopsAtAWallAndReachesFifteenMetresOtherwise) {
    weapon->SetAmmo(100);
    Hold(0.2f);
    EXPECT_FLOAT_EQ(FlameLength(), 15.0f);

    auto* wall = Engine::GameObject::Create("Wall")->AddComponent<Engine::BoxCollider>();
    wall->SetSize({10.0f, 10.0f, 1.0f});
    wall->Transform().SetPosition({0.0f, 1.0f, 6.5f});
    wall->GameObject().SetLayer(Layers::Ground);
    Hold(0.2f);
    EXPECT_NEAR(FlameLength(), 6.2f, 0.01f);

    Step(3);
    EXPECT_FALSE(weapon->flameCollider->GameObject().ActiveSelf()) << "released, the flame goes out";
}

// What flames did to a person: the heat's damage, one hit per heating (the burn's own ticks left out).
struct HeatRecord {
    int hits = 0;
    float damage = 0.0f;
    Engine::GameObject* agressor = nullptr;

    void Follow(Health& health) {
        health.OnDamage.Add([this](float amount, int, Engine::GameObject* from) {
            if (amount >= HumanFireManager::HitDamage) return;
            ++hits;
            damage += amount;
            agressor = from;
        });
    }
};

// The person has two colliders in the flame, the car three; each pays once per physics step all the same.
TEST_F(FlamethrowerTest, EachEntityInTheFlameIsHurtOncePerPhysicsStepAndADriverThroughHisCar) {
    HumanFireManager* person = Testing::MakeBurnablePerson("Person", {0.0f, 0.0f, 3.0f});
    Vehicles::VehicleComponents* car = Testing::MakeBurnableVehicle("Car", {0.0f, 0.0f, 9.0f}, true);
    auto* carHealth = car->GetComponent<Health>();
    weapon->SetAmmo(100);
    Hold(0.1f);  // the flame is out to its length
    HeatRecord personHeat;
    HeatRecord driverHeat;
    personHeat.Follow(*person->GetComponent<Health>());
    driverHeat.Follow(*car->driver->GameObject().GetComponent<Health>());
    const float carBefore = carHealth->GetCurrentHealthNumeric();

    Hold(1.0f);
    // One second is fifty physics steps: heat 1.4 a second, hurting an AI person twice the heat.
    for (const HeatRecord* heated : {&personHeat, &driverHeat}) {
        EXPECT_NEAR(heated->hits, 50, 2);
        EXPECT_NEAR(heated->damage, 1.4f * 2.0f, 0.1f);
        EXPECT_EQ(heated->agressor, owner);
    }
    EXPECT_NEAR(carBefore - carHealth->GetCurrentHealthNumeric(), 100.0f, 4.0f);
}

TEST_F(FlamethrowerTest, HeatSetsAPersonInTheFlameOnFire) {
    HumanFireManager* person = Testing::MakeBurnablePerson("Person", {0.0f, 0.0f, 3.0f});
    weapon->infiniteAmmo = true;
    // The heat rises by 1.4 a second and falls by 0.2: it reaches 1 in well under a second.
    Hold(1.0f);
    EXPECT_TRUE(person->IsBurning());
    EXPECT_EQ(person->Agressor(), owner);
}

class BeamWeaponTest : public Engine::EngineTest {
protected:
    BeamWeaponTest() {
        auto* gun = Engine::GameObject::Create("BeamGun");
        gun->SetActive(false);
        audio = gun->AddComponent<Engine::AudioSource>();
        beam = Engine::GameObject::Create("Beam", &gun->Transform());
        weapon = gun->AddComponent<BeamWeapon>();
        weapon->beam = beam;
        weapon->ActivatedSound = Engine::AudioClip::Create("On", 44100, 1, 44100);
        gun->SetActive(true);
    }

    int ActivationSounds() const {
        int count = 0;
        for (const auto& shot : audio->OneShots()) count += shot.clip == weapon->ActivatedSound ? 1 : 0;
        return count;
    }

    Engine::AudioSource* audio = nullptr;
    Engine::GameObject* beam = nullptr;
    BeamWeapon* weapon = nullptr;
};

TEST_F(BeamWeaponTest, OnePullKeepsTheBeamOnForATenthOfASecond) {
    EXPECT_FALSE(beam->ActiveSelf()) << "hidden until the first pull";
    weapon->Shoot();
    EXPECT_TRUE(beam->ActiveSelf());
    EXPECT_TRUE(weapon->Shooting());
    Step(5);  // 0.083 s
    EXPECT_TRUE(beam->ActiveSelf());
    Step(2);  // 0.117 s
    EXPECT_FALSE(beam->ActiveSelf());
    EXPECT_FALSE(weapon->Shooting());
    EXPECT_FALSE(weapon->IsActive());
}

TEST_F(BeamWeaponTest, HoldingTheTriggerKeepsItOnWithOneActivationSoundAndNoAmmunitionUsed) {
    weapon->SetAmmo(7);
    for (int frame = 0; frame < 60; ++frame) {
        weapon->Shoot();
        Step();
        ASSERT_TRUE(beam->ActiveSelf()) << "frame " << frame;
    }
    EXPECT_EQ(ActivationSounds(), 1);
    EXPECT_EQ(weapon->GetAmmo(), 7);
}

}  // namespace
}  // namespace App::Combat

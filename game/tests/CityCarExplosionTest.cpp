/*
 * Follows a car from its first damage to the removal of its wreck, and a street lamp from standing
 * to broken. Repeated blasts wear the car down through a light and a heavy burning stage until it
 * is replaced by a burning wreck, whose lifetime is then measured. A second test breaks the lamp
 * by collision alone. Objects that are expected to vanish are held through references that turn
 * false when they are destroyed.
 */
#include <gtest/gtest.h>

#include "combat/ProgressiveExplosion.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIsInitializer.h"
#include "foundation/fire/FireManager.h"
#include "foundation/health/Health.h"
#include "game/templates/CarTemplates.h"
#include "game/templates/StreetPropTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/VehicleExplosion.h"

namespace App {
namespace {

// GLM's constructor takes w first, so this is the identity rotation.
constexpr glm::quat Upright(1.0f, 0.0f, 0.0f, 0.0f);

// A city car and a street lamp on open ground.
class CityCarExplosionTest : public Engine::EngineTest {
protected:
    CityCarExplosionTest() {
        Tags::DeclareAll();
        Engine::GameObject::Create("WhoIsInitializer")->AddComponent<WhoIsInitializer>();
        auto* ground = Engine::GameObject::Create("Ground");
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    }
};

TEST_F(CityCarExplosionTest, BlastsSetACarOnFireUntilItExplodesAndItsWreckBurnsFor45Seconds) {
    Engine::Ref<Engine::GameObject> car = Engine::Instantiate(*Content::CarTemplate("Sedan"), {0.0f, 0.0f, 0.0f});
    // The blast at (1.5, 1.5) on the ground plane is about 2.1 m from both the lamp and the car's
    // origin, well within its 6 m radius.
    Engine::Ref<Engine::GameObject> lamp = Engine::Instantiate(*Content::StreetLampTemplate(), {3.0f, 0.0f, 3.0f});
    auto* explosion = car->GetComponent<Vehicles::VehicleExplosion>();
    Health* health = car->GetComponent<Health>();
    StepSeconds(1.0f);
    EXPECT_FALSE(explosion->IsInFire()) << "whole";

    auto* blast = Engine::GameObject::Create("Blast")->AddComponent<Combat::ProgressiveExplosion>();
    blast->Radius = 6.0f;
    blast->Damage = 150.0f;
    bool burnedLightly = false;
    bool burnedHeavily = false;
    // At most 20 blasts, one second apart; the loop ends early once the car is gone.
    for (int i = 0; i < 20 && car; ++i) {
        blast->Explode({1.5f, 0.2f, 1.5f}, nullptr);
        StepSeconds(1.0f);
        // The health and explosion pointers belong to the car, so they must not be read after it
        // is destroyed.
        if (!car) break;
        const float left = health->GetCurrentHealth();
        // Each flag stays set once its band has been seen. Health of 0.5 counts as light and
        // exactly 0.3 as heavy, and the car must also be on fire at that moment.
        burnedLightly |= left > 0.3f && left <= 0.8f && explosion->IsInFire();
        burnedHeavily |= left <= 0.3f && explosion->IsInFire();
    }
    EXPECT_TRUE(burnedLightly);
    EXPECT_TRUE(burnedHeavily);
    ASSERT_FALSE(car) << "exploded";
    EXPECT_FALSE(lamp) << "the first blast broke the lamp";
    EXPECT_NE(Engine::FindObject("BrokenStreetLamp(Clone)"), nullptr);

    Engine::Ref<Engine::GameObject> wreck = Engine::FindObject("SedanWreck(Clone)");
    ASSERT_TRUE(wreck);
    EXPECT_TRUE(wreck->GetComponent<FireManager>()->IsInFire()) << "the wreck burns";
    // The car vanished somewhere within the last one-second step, so the wreck is now up to 1 s
    // old. After these 40 s it is 40 to 41 s old and must remain; after 6 more it is 46 to 47 s
    // old, past the 45 s limit.
    StepSeconds(40.0f);
    EXPECT_TRUE(wreck);
    StepSeconds(6.0f);
    EXPECT_FALSE(wreck) << "gone 45 s after the explosion";
}

TEST_F(CityCarExplosionTest, ACarDrivenIntoAStreetLampKnocksItDown) {
    Engine::Ref<Engine::GameObject> lamp = Engine::Instantiate(*Content::StreetLampTemplate(), {0.0f, 0.0f, 6.0f});
    Engine::GameObject* car = Engine::Instantiate(*Content::CarTemplate("Sedan"), {0.3f, 0.0f, 0.0f}, Upright);
    Step();
    // The lamp is 6 m ahead, so 10 m/s brings the car to it within about 0.6 s of the 1.5 s
    // allowed.
    car->GetComponent<Engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 10.0f});
    StepSeconds(1.5f);
    EXPECT_FALSE(lamp);
    Engine::GameObject* broken = Engine::FindObject("BrokenStreetLamp(Clone)");
    ASSERT_NE(broken, nullptr);
    // Not kinematic, so physics moves the broken lamp and it can fall.
    EXPECT_FALSE(broken->GetComponent<Engine::Rigidbody>()->IsKinematic());
}

}  // namespace
}  // namespace App

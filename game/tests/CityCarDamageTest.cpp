/*
 * Checks what a crash and a tank do to a city car, on a bare ground box with one wall and no city
 * scene. The detailed car is thrown at the wall twice, with and without a driver, and its dent and
 * health are compared. The low-detail car has its trigger handler called directly, which squashes
 * it at once and lowers its health by the time of a later check.
 */
#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "game/templates/CarTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/kits/deformation/MeshDeformation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/deformations/Deformation.h"
#include "vehicles/deformations/DeformationLowQuality.h"

namespace App {
namespace {

// A city car driven into a wall: its body dents, and the dent costs health only while somebody drives.
class CityCarDamageTest : public Engine::EngineTest {
protected:
    CityCarDamageTest() {
        Tags::DeclareAll();
        auto* ground = Engine::GameObject::Create("Ground");
        // The box is 1 m thick and centred at -0.5, so its top lies at y = 0, where the cars are
        // placed.
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
        auto* wall = Engine::GameObject::Create("Wall");
        // Centred at z = 8 and 1 m deep, so the face towards the car is at z = 7.5.
        wall->Transform().SetPosition({0.0f, 1.5f, 8.0f});
        wall->AddComponent<Engine::BoxCollider>()->SetSize({10.0f, 3.0f, 1.0f});
    }
};

TEST_F(CityCarDamageTest, ACrashDentsTheBodyAndCostsHealthOnlyWithADriver) {
    // Both passes use the same template, place and speed; only the driver differs, so a difference
    // in health comes from him.
    for (bool driven : {true, false}) {
        Engine::GameObject* car = Engine::Instantiate(*Content::CarTemplate("Sedan"), {0.0f, 0.0f, 0.0f});
        auto* hub = car->GetComponent<Vehicles::VehicleComponents>();
        auto* damage = car->GetComponent<Vehicles::Deformations::Deformation>();
        ASSERT_NE(damage, nullptr);
        ASSERT_EQ(2u, damage->DeformationsData().size()) << "the lower body and the cabin";
        // A bare transform is enough to count as a driver here; no driver component is added.
        if (driven) hub->driver = &Engine::GameObject::Create("Stand-in driver")->Transform();
        Step();
        // At 14 m/s even the full 7.5 m to the wall takes about 0.54 s, so the 1.5 s below covers
        // the impact.
        car->GetComponent<Engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 14.0f});
        StepSeconds(1.5f);

        auto* body = car->Transform().Find("Body")->GameObject().GetComponent<Engine::MeshDeformation>();
        EXPECT_GT(body->StructuralDamage(), 0.0f) << driven;
        Health* health = hub->health.Get();
        // Full health is 1.0. The dent above is expected in both passes, the loss only in the
        // driven one.
        if (driven)
            EXPECT_LT(health->GetCurrentHealth(), 1.0f);
        else
            EXPECT_FLOAT_EQ(1.0f, health->GetCurrentHealth());
        // Removed at once, because the next pass puts its car at the same point.
        Engine::DestroyImmediate(car);
    }
}

TEST_F(CityCarDamageTest, TheLowDetailCarHasNoDentingBodyButATankRollingOverItFlattensIt) {
    Engine::GameObject* car = Engine::Instantiate(*Content::CarTemplate("Sedan", Content::CarDetail::Low), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(car->GetComponentInChildren<Engine::MeshDeformation>(), nullptr);
    auto* damage = car->GetComponent<Vehicles::Deformations::DeformationLowQuality>();
    ASSERT_NE(damage, nullptr);
    Step();
    Health* health = car->GetComponent<Health>();
    auto* tank = Engine::GameObject::Create("tankSquashArea");
    tank->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    // Called by hand, so the two need not overlap in the physics world. The scale is checked
    // before any further step, the health only 1.1 s later.
    damage->OnTriggerEnter(*tank->GetComponent<Engine::Collider>());
    EXPECT_FLOAT_EQ(car->Transform().LocalScale().y, damage->yScaleSquashed);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(0.4f, health->GetCurrentHealth());
}

}  // namespace
}  // namespace App

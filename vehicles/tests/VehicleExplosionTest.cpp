#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/fire/FireManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/VehicleExplosion.h"

namespace App::Vehicles {
namespace {

class VehicleExplosionTest : public Engine::EngineTest {
protected:
    VehicleExplosionTest() {
        Tags::DeclareAll();
        car = Engine::GameObject::Create("Car");
        car->SetActive(false);
        explosion = car->AddComponent<VehicleExplosion>();
        explosion->engineFire = Engine::GameObject::Create("Fire", &car->Transform());
        explosion->secondEngineFire = Engine::GameObject::Create("Fire2", &car->Transform());
        explosion->secondEngineFire->SetActive(false);
        fire = car->AddComponent<FireManager>();
        car->SetActive(true);
    }
    Engine::GameObject* car;
    VehicleExplosion* explosion;
    FireManager* fire;
};

TEST_F(VehicleExplosionTest, WaterPutsTheEngineFireOutThroughTheFireState) {
    EXPECT_TRUE(fire->IsInFire());
    EXPECT_FALSE(fire->IsWreck());
    EXPECT_FALSE(fire->CoolDown(1.0f));
    EXPECT_FALSE(fire->CoolDown(1.0f));
    EXPECT_TRUE(fire->CoolDown(1.0f));
    EXPECT_FALSE(explosion->IsInFire());
    EXPECT_GE(explosion->LastCoolDownTime(), 0.0f);
}

TEST_F(VehicleExplosionTest, AddForceVehiclePushesAlongThePlayersForward) {
    auto* player = Engine::GameObject::Create("Player");
    player->SetTag("Player");
    player->Transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto* body = car->AddComponent<Engine::Rigidbody>();
    body->SetMass(1000.0f);
    body->SetUseGravity(false);
    EXPECT_TRUE(car->SendMessage("AddForceVehicle", 10000.0f));
    Step(2);
    EXPECT_NEAR(body->Velocity().x, 10.0f, 0.5f);
    EXPECT_TRUE(explosion->ForceApplied());
}

}  // namespace
}  // namespace App::Vehicles

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/elements/HumanFireManager.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"
#include "player/RagdollHelper.h"
#include "player/tests/HumanoidTestScene.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/TankManager.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "special_vehicles/tank/AcidCannon.h"
#include "special_vehicles/tank/PlayerTankTowerControl.h"
#include "special_vehicles/tests/fixtures/FixtureStreetVehicle.h"
#include "vehicles/firetruck/TankTowerControl.h"
#include "vehicles/tests/fixtures/FiretruckFixtures.h"

namespace App::Vehicles::Tank {
namespace {

// At a desktop, in the humanoid scene: a tank's switch with its acid spray 1 m above the ground at the origin,
// spraying along +z; the left mouse button is the minigun's.
class TankWeaponsTest : public Engine::EngineTest {
protected:
    TankWeaponsTest() {
        InputUtils::SetControlMode(ControlMode::keyboard);
        App::Testing::BuildHumanoidTestScene();
        tank = Engine::GameObject::Create("Tank");
        tank->SetActive(false);
        manager = tank->AddComponent<SpecialVehicles::TankManager>();
        manager->Owner = Engine::GameObject::Create("Driver");
        auto* nozzle = Engine::GameObject::Create("Nozzle", &tank->Transform());
        nozzle->Transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        spray = nozzle->AddComponent<AcidCannon>();
        spray->layerMask = Engine::LayerMask::DefaultRaycastLayers;
        spray->waterFlowParticles = Engine::GameObject::Create("Spray", &nozzle->Transform())
                                        ->AddComponent<Engine::ParticleSystem>();
        tank->SetActive(true);
        Step();
    }
    ~TankWeaponsTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    void HoldMinigun(bool held) { input.SetMouseButton(0, held); }

    // A person standing in the spray's way, with the means to burn.
    Engine::GameObject* Pedestrian(const glm::vec3& at) {
        Engine::GameObject* person = Testing::MakeBurnablePedestrian(at);
        Step();
        return person;
    }

    Engine::InputSystem& input = world.Module<Engine::InputSystem>();
    Engine::GameObject* tank = nullptr;
    SpecialVehicles::TankManager* manager = nullptr;
    AcidCannon* spray = nullptr;
};

// Held in an active tank, the spray reaches 10 m in 1.25 s; released, it stops and its reach is 0 again. A parked
// tank's button does nothing.
TEST_F(TankWeaponsTest, TheSprayGrowsToTenMetresInOneAndAQuarterSecondsWhileTheButtonIsHeld) {
    HoldMinigun(true);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(spray->Distance, 0.0f) << "parked";

    manager->Active = true;
    StepSeconds(0.6f);
    EXPECT_NEAR(spray->Distance, 8.0f * 0.6f, 0.2f);
    EXPECT_TRUE(spray->waterFlowParticles->IsPlaying());
    StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(spray->Distance, 10.0f);

    HoldMinigun(false);
    Step(2);
    EXPECT_FLOAT_EQ(spray->Distance, 0.0f);
    EXPECT_FALSE(spray->waterFlowParticles->IsPlaying());
}

// The spray's dip sweeps between -1 and 5 at 40 a second while it hits something, and holds while it hits
// nothing.
TEST_F(TankWeaponsTest, TheSpraySweepsUpAndDownOnlyWhileItHitsSomething) {
    manager->Active = true;
    HoldMinigun(true);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(spray->Pulse, -1.0f) << "nothing ahead but the sky";

    auto* wall = Engine::GameObject::Create("Wall")->AddComponent<Engine::BoxCollider>();
    wall->SetSize({10.0f, 10.0f, 0.5f});
    wall->Transform().SetPosition({0.0f, 1.0f, 4.0f});
    std::vector<float> pulses;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        pulses.push_back(spray->Pulse);
    }
    // Three frames of 1/60 s hold two or three physics steps.
    EXPECT_NEAR(pulses[3] - pulses[0], 40.0f * 0.05f, 0.8f) << "rising at 40 a second";
    const auto [lowest, highest] = std::minmax_element(pulses.begin(), pulses.end());
    EXPECT_GE(*highest, 5.0f);
    EXPECT_LE(*highest, 5.0f + 0.8f) << "it turns at the top";
    EXPECT_GE(*lowest, -1.0f - 0.8f) << "and at the bottom";
    EXPECT_LT(pulses.back(), *highest) << "on its way down again";
}

// A pedestrian the spray reaches burns with acid, credited to the tank's driver.
TEST_F(TankWeaponsTest, APedestrianInTheSprayBurnsWithAcidCreditedToTheDriver) {
    Engine::GameObject* person = Pedestrian({0.0f, 0.0f, 4.0f});
    auto* fire = person->GetComponent<Combat::HumanFireManager>();
    manager->Active = true;
    HoldMinigun(true);
    for (int frame = 0; frame < 120 && !fire->IsBurning(); ++frame) Step();
    EXPECT_TRUE(fire->IsBurningByAcid());
    EXPECT_EQ(fire->Agressor(), manager->Owner.Get());
}

// A cyclist in the spray is thrown off and hurt by 5, once: however long the spray stays on the bicycle, a
// bicycle without a rider takes nothing more.
TEST_F(TankWeaponsTest, ACyclistIsThrownOffAndHurtOnceAsHeIsThrown) {
    Vehicles::VehicleComponents* bicycle = App::Testing::MakeStreetVehicle(VehicleType::Bicycle, {0.0f, 0.0f, 4.0f});
    // What a shot or a spray knows a bicycle by.
    auto* frame = Engine::GameObject::Create("Frame", &bicycle->Transform());
    frame->SetTag(Tags::BicycleCollider);
    frame->Transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    frame->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 1.0f, 1.7f});
    Engine::GameObject* rider = Pedestrian({0.0f, 0.0f, 4.0f});
    auto* driver = rider->AddComponent<SpecialVehicles::BicycleDriver>();
    Step();
    driver->RunDirectlySitting(*bicycle);
    bicycle->streetVehicleModesHelper->SetAIState();
    Step();
    ASSERT_EQ(bicycle->driver.Get(), &rider->Transform());
    std::vector<float> damage;
    rider->GetComponent<Health>()->OnDamage.Add([&](float amount, int, Engine::GameObject*) { damage.push_back(amount); });
    // Low and in line with the thin frame, so that the spray, rising at first, meets its back below the seat.
    spray->Transform().SetPosition({bicycle->Transform().Position().x, 0.2f, 0.0f});

    manager->Active = true;
    HoldMinigun(true);
    StepSeconds(1.5f);
    EXPECT_EQ(bicycle->driver.Get(), nullptr);
    EXPECT_TRUE(rider->GetComponent<Player::RagdollHelper>()->Ragdolled());
    EXPECT_EQ(damage, std::vector<float>{5.0f});
}

// The turret's jet cannon: while the tank is on, the turret follows the aim and the jet fires with the minigun
// button; switched off, the turret stays where it is and the jet is hidden.
TEST_F(TankWeaponsTest, TheTurretFollowsTheAimAndItsJetFiresOnlyWhileTheTankIsOn) {
    auto* turret = Engine::GameObject::Create("Tower", &tank->Transform());
    auto* tower = turret->AddComponent<Firetruck::TankTowerControl>();
    tower->currentState = TankTowerState::Stay;
    Firetruck::Cannon* jet = Testing::AddWaterCannon(*Engine::GameObject::Create("Barrel", &turret->Transform()));
    tank->AddComponent<PlayerTankTowerControl>();
    Step();

    HoldMinigun(true);
    StepSeconds(0.5f);
    EXPECT_EQ(tower->currentState, TankTowerState::Stay) << "parked";
    EXPECT_FLOAT_EQ(jet->Distance(), Firetruck::Cannon::RestDistance);

    manager->Active = true;
    StepSeconds(0.5f);
    EXPECT_EQ(tower->currentState, TankTowerState::PlayerControl);
    EXPECT_GT(jet->Distance(), 3.0f);

    manager->Active = false;
    Step(2);
    EXPECT_EQ(tower->currentState, TankTowerState::Stay);
    EXPECT_FLOAT_EQ(jet->Distance(), Firetruck::Cannon::RestDistance);
    EXPECT_FALSE(jet->waterFlowObject->GameObject().ActiveSelf());
}

}  // namespace
}  // namespace App::Vehicles::Tank

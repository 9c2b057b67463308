#include <stdexcept>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/TankDriver.h"
#include "special_vehicles/tests/fixtures/FixtureTank.h"
#include "vehicles/VehicleModesHandler.h"

namespace App::SpecialVehicles {
namespace {

using Testing::FixtureTank;
using Vehicles::TankTowerState;

// The player on flat ground beside a tank of the fixture.
class TankDriverTest : public Testing::PlayerTestScene {
protected:
    TankDriverTest() {
        player = SpawnPlayer();
        driver = player->GetComponent<TankDriver>();
    }

    // Settled on its tracks, the player standing in its handle trigger.
    FixtureTank Park(const Testing::FixtureTankOptions& options = {}) {
        FixtureTank tank = Testing::MakeFixtureTank({0.0f, 0.0f, 10.0f}, options);
        StepSeconds(1.0f);
        player->Transform().SetPosition(tank.hub->handleTrigger->Position());
        StepSeconds(0.3f);
        return tank;
    }
    void Enter() {
        driver->Run(false, false, false);
        ASSERT_TRUE(driver->Running());
        Step();
    }

    Engine::GameObject* player = nullptr;
    TankDriver* driver = nullptr;
};

// Seated at the first frame with the tank switched on and its turret on the aim; Stop switches it off at once,
// and the next frame the character stands upright at the handle, the tracks braked and the turret at rest.
TEST_F(TankDriverTest, SitsAtOnceAndStepsOutAtTheHandleTheFrameAfterStop) {
    FixtureTank tank = Park();
    Enter();
    EXPECT_LT(glm::distance(player->Transform().Position(), tank.hub->sitPoint->Position()), 0.01f);
    EXPECT_EQ(tank.hub->driver.Get(), &player->Transform());
    EXPECT_TRUE(tank.manager->Active);
    EXPECT_EQ(tank.manager->Owner.Get(), player);
    EXPECT_TRUE(tank.controller->Enabled());
    EXPECT_EQ(tank.tower->currentState, TankTowerState::PlayerControl);
    EXPECT_TRUE(driver->SittingInVehicle());

    tank.root->Transform().SetRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    driver->Stop();
    EXPECT_FALSE(tank.manager->Active);
    EXPECT_TRUE(driver->Running()) << "out only on the next frame";
    Step();
    EXPECT_FALSE(driver->Running());
    EXPECT_EQ(player->Transform().Parent(), nullptr);
    EXPECT_EQ(tank.hub->driver.Get(), nullptr);
    EXPECT_LT(glm::distance(player->Transform().Position(), tank.hub->handleTrigger->Position()), 0.01f);
    EXPECT_NEAR(glm::dot(player->Transform().Up(), glm::vec3(0.0f, 1.0f, 0.0f)), 1.0f, 1e-4f) << "upright";
    EXPECT_EQ(tank.tower->currentState, TankTowerState::Stay);
    EXPECT_FALSE(tank.controller->Enabled());
    for (Engine::WheelCollider* wheel : tank.AllWheels()) EXPECT_FLOAT_EQ(wheel->BrakeTorque(), 500.0f);
}

// A kicked-out driver leaves the tank switched off: nobody's input drives it and its guns do not fire.
TEST_F(TankDriverTest, AKickOutSwitchesTheTankOff) {
    FixtureTank tank = Park();
    Enter();
    ASSERT_TRUE(tank.manager->Active);
    tank.hub->KickOffCurrentDriver(true, false);
    EXPECT_FALSE(driver->Running());
    EXPECT_FALSE(tank.manager->Active);
    EXPECT_FALSE(tank.controller->Enabled());
    EXPECT_EQ(tank.tower->currentState, TankTowerState::Stay);
}

// A wheeled tank is handed to its car modes; its tracked drive stays off.
TEST_F(TankDriverTest, ATankWithTyresIsDrivenThroughItsCarModes) {
    FixtureTank tank = Park({.tyres = true});
    auto* modes = tank.root->GetComponent<Vehicles::VehicleModesHandler>();
    Enter();
    EXPECT_TRUE(tank.manager->Active);
    EXPECT_EQ(modes->Mode(), Vehicles::VehicleMode::Player);
    EXPECT_FALSE(tank.controller->Enabled());
    driver->Stop();
    Step();
    EXPECT_EQ(modes->Mode(), Vehicles::VehicleMode::Empty);
    EXPECT_FALSE(tank.controller->Enabled());
}

// Its weapons are told by the tank last entered; nobody can be thrown out of a tank.
TEST_F(TankDriverTest, TellsTheTanksWeaponsAndRefusesAThrowOutState) {
    EXPECT_FALSE(driver->HasMinigun());
    FixtureTank tank = Park();
    tank.manager->HasRockets = true;
    tank.manager->HasMinigun = false;
    Enter();
    EXPECT_FALSE(driver->HasMinigun());
    EXPECT_TRUE(driver->HasRockets());
    EXPECT_THROW(driver->GetThrowOutDriverState(), std::logic_error);
}

}  // namespace
}  // namespace App::SpecialVehicles

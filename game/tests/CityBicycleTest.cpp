#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/VehicleComponents.h"

namespace App {
namespace {

using SpecialVehicles::StreetVehicleMode;

// The game scene at a desktop: the player starts in the park, where a bicycle stands near him.
class CityBicycleTest : public Testing::PlayerTestScene {
protected:
    CityBicycleTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step();
        player = Engine::FindWithTag(Tags::Player);
        driver = player->GetComponent<SpecialVehicles::BicycleDriver>();
        panels = Engine::FindObjectOfType<GUI::PanelsManager>();
        modes = Engine::FindObjectOfType<SpecialVehicles::StreetVehicleModesHelper>();
        hub = modes->GetComponent<Vehicles::VehicleComponents>();
    }
    ~CityBicycleTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    Engine::GameObject* player = nullptr;
    SpecialVehicles::BicycleDriver* driver = nullptr;
    GUI::PanelsManager* panels = nullptr;
    SpecialVehicles::StreetVehicleModesHelper* modes = nullptr;
    Vehicles::VehicleComponents* hub = nullptr;
};

TEST_F(CityBicycleTest, TheParkBicycleFallsOverAndThePlayerStandsItUpRidesItAndGetsOff) {
    ASSERT_NE(modes, nullptr) << "no bicycle in the city";
    StepSeconds(1.5f);
    EXPECT_EQ(modes->Mode(), StreetVehicleMode::Free) << "nobody keeps it standing";

    // Where he stands to get on: inside the handle trigger, beside the bicycle.
    player->Transform().SetPosition(modes->Transform().Position() + glm::vec3(-0.7f, 0.1f, 0.0f));
    StepSeconds(0.5f);
    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return driver->SittingInVehicle(); }, 10.0f)) << "not seated";
    EXPECT_EQ(hub->driver.Get(), &player->Transform());
    EXPECT_EQ(modes->Mode(), StreetVehicleMode::Player);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Bicycle));

    Engine::Transform& bicycle = modes->Transform();
    const glm::vec3 start = bicycle.Position();
    input.SetKey(Engine::KeyCode::W, true);
    const bool rode = StepUntil([&] { return glm::distance(bicycle.Position(), start) >= 10.0f; }, 15.0f);
    input.SetKey(Engine::KeyCode::W, false);
    ASSERT_TRUE(rode) << "rode " << glm::distance(bicycle.Position(), start) << " m";
    // The controller levels the roll before each physics step; what one step tilts it is all that shows.
    const float roll = bicycle.EulerAngles().z;
    EXPECT_LT(std::min(roll, 360.0f - roll), 10.0f) << "kept from rolling over";

    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 5.0f));
    EXPECT_EQ(player->Transform().Parent(), nullptr);
    EXPECT_EQ(hub->driver.Get(), nullptr);
    EXPECT_EQ(modes->Mode(), StreetVehicleMode::EmptyStanding);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
}

}  // namespace
}  // namespace App

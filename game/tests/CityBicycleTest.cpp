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
#include "game/templates/SkateparkTemplates.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/GyroboardDriver.h"
#include "special_vehicles/SkateboardDriver.h"
#include "special_vehicles/skatepark/VertRamp.h"
#include "special_vehicles/street/PlayerSkateboardController.h"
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
        hub = StreetVehicleOfType(VehicleType::Bicycle);
        modes = hub ? hub->streetVehicleModesHelper.Get() : nullptr;
    }
    // The first street vehicle of that kind in the city, or none.
    static Vehicles::VehicleComponents* StreetVehicleOfType(VehicleType type) {
        for (auto* vehicle : Engine::FindObjectsOfType<Vehicles::VehicleComponents>())
            if (vehicle->type == type && vehicle->streetVehicleModesHelper) return vehicle;
        return nullptr;
    }
    ~CityBicycleTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    // Where he stands to get on: inside the left handle trigger, beside the vehicle.
    void StepOn(const Vehicles::VehicleComponents& vehicle, Vehicles::AbstractVehicleDriver& rider) {
        player->Transform().SetPosition(vehicle.handleTrigger->Position() + glm::vec3(0.0f, 0.1f, 0.0f));
        StepSeconds(0.5f);
        TapKey(Engine::KeyCode::F);
        ASSERT_TRUE(StepUntil([&] { return rider.SittingInVehicle(); }, 10.0f)) << "not on it";
    }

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

TEST_F(CityBicycleTest, ThePlayerRidesTheParkGyroboardAndStepsOff) {
    Vehicles::VehicleComponents* board = StreetVehicleOfType(VehicleType::Gyroboard);
    ASSERT_NE(board, nullptr) << "no gyroboard in the park";
    auto* rider = player->GetComponent<SpecialVehicles::GyroboardDriver>();
    StepSeconds(1.5f);
    StepOn(*board, *rider);
    EXPECT_EQ(board->streetVehicleModesHelper->Mode(), StreetVehicleMode::Player);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Bicycle));

    Engine::Transform& deck = board->Transform();
    const glm::vec3 start = deck.Position();
    input.SetKey(Engine::KeyCode::W, true);
    const bool rode = StepUntil([&] { return glm::distance(deck.Position(), start) >= 8.0f; }, 15.0f);
    input.SetKey(Engine::KeyCode::W, false);
    ASSERT_TRUE(rode) << "rode " << glm::distance(deck.Position(), start) << " m";
    EXPECT_LT(glm::length(glm::vec2(deck.EulerAngles().x, deck.EulerAngles().z)) , 0.5f) << "kept level";

    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return !rider->Running(); }, 5.0f));
    EXPECT_EQ(board->driver.Get(), nullptr);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
}

TEST_F(CityBicycleTest, ThePlayerRidesASkateparkBoardUpTheVertRampAndBackDown) {
    Vehicles::VehicleComponents* board = StreetVehicleOfType(VehicleType::Skateboard);
    ASSERT_NE(board, nullptr) << "no skateboard in the city";
    ASSERT_NE(Engine::FindObjectOfType<SpecialVehicles::VertRamp>(), nullptr) << "no vert ramp";
    auto* rider = player->GetComponent<SpecialVehicles::SkateboardDriver>();
    auto* control = board->GetComponent<SpecialVehicles::PlayerSkateboardController>();
    StepSeconds(1.5f);
    StepOn(*board, *rider);
    StepSeconds(1.0f);

    Engine::Transform& deck = board->Transform();
    const float groundY = deck.Position().y;
    float highest = groundY;
    input.SetKey(Engine::KeyCode::W, true);
    // Up the curve and back down the run-up.
    StepUntil([&] {
        highest = std::max(highest, deck.Position().y);
        return highest > groundY + 2.0f && deck.Position().y < groundY + 0.2f;
    }, 12.0f);
    input.SetKey(Engine::KeyCode::W, false);
    EXPECT_GT(highest, groundY + 2.0f) << "up the ramp's curve";
    EXPECT_EQ(board->driver.Get(), &player->Transform()) << "rode it back down";
    EXPECT_FALSE(control->InAir());
}

}  // namespace
}  // namespace App

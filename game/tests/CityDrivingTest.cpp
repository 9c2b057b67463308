#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "game/templates/City.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "player/PlayerNavigator.h"
#include "player/camera/TramonCamera.h"
#include "player/tests/PlayerTestScene.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleHandleSensor.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/parking/CarSpawnPoint.h"
#include "vehicles/parking/EmptyCarSpawner.h"

namespace App {
namespace {

using Content::CityPlan;

// The game scene at a desktop: the player starts in the park and the first scan has parked the cars.
class CityDrivingTest : public Testing::PlayerTestScene {
protected:
    CityDrivingTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(2.5f);
        player = Engine::FindWithTag(Tags::Player);
        driver = player->GetComponent<Vehicles::CarDriver>();
        panels = Engine::FindObjectOfType<GUI::PanelsManager>();
    }

    // The parked car nearest to a point.
    Engine::GameObject* ParkedCarNear(const glm::vec3& at) const {
        Engine::GameObject* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& spot : Engine::FindObjectOfType<Vehicles::EmptyCarSpawner>()->SpawnPoints())
            if (spot && spot->Vehicle() && glm::distance(spot->Position(), at) < best) {
                best = glm::distance(spot->Position(), at);
                nearest = spot->Vehicle();
            }
        return nearest;
    }

    Engine::GameObject* player = nullptr;
    Vehicles::CarDriver* driver = nullptr;
    GUI::PanelsManager* panels = nullptr;
};

// South of the park on the road east of it, heading north: a hundred metres of straight road with a
// crossroads and a zebra crossing on the way.
TEST_F(CityDrivingTest, ThePlayerWalksToAParkedCarDrivesAHundredMetresBrakesAndGetsOut) {
    const float laneX = CityPlan::RoadLine(2) + CityPlan::RoadWidth / 2.0f - 1.2f;
    Engine::GameObject* car = ParkedCarNear({laneX, 0.0f, -60.0f});
    ASSERT_NE(car, nullptr) << "no car parked beside the park";
    auto* hub = car->GetComponent<Vehicles::VehicleComponents>();
    auto* body = car->GetComponent<Engine::Rigidbody>();

    // A few steps from the driver's door, on the road.
    player->Transform().SetPosition(hub->handleTrigger->Position() + glm::vec3(-3.0f, 0.1f, -2.0f));
    StepSeconds(0.5f);
    // Near enough for the car sensor: the Vehicle key walks him to the handle, where the drivers are tried.
    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return driver->SittingInVehicle() && hub->driver; }, 25.0f))
        << "not seated; running " << driver->Running();
    EXPECT_EQ(hub->driver.Get(), &player->Transform());
    EXPECT_EQ(hub->vehicleModesHandler->Mode(), Vehicles::VehicleMode::Player);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Vehicle));
    EXPECT_EQ(Engine::FindObjectOfType<Camera::TramonCamera>()->Mode(), Camera::TramonCameraMode::Vehicle);

    const glm::vec3 start = car->Transform().Position();
    input.SetKey(Engine::KeyCode::W, true);
    const bool drove = StepUntil([&] { return car->Transform().Position().z - start.z >= 100.0f; }, 40.0f);
    input.SetKey(Engine::KeyCode::W, false);
    ASSERT_TRUE(drove) << "drove " << car->Transform().Position().z - start.z << " m";
    EXPECT_LT(std::abs(car->Transform().Position().x - start.x), 3.0f) << "kept to the road";

    input.SetKey(Engine::KeyCode::Space, true);
    const bool stopped = StepUntil([&] { return glm::length(body->Velocity()) < 0.5f; }, 10.0f);
    input.SetKey(Engine::KeyCode::Space, false);
    ASSERT_TRUE(stopped) << "still at " << glm::length(body->Velocity()) << " m/s";
    EXPECT_LT(car->Transform().Position().z - start.z, 150.0f);

    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 8.0f));
    EXPECT_EQ(player->Transform().Parent(), nullptr);
    EXPECT_EQ(hub->driver.Get(), nullptr);
    EXPECT_EQ(hub->vehicleModesHandler->Mode(), Vehicles::VehicleMode::Empty);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_LT(glm::distance(player->Transform().Position(), car->Transform().Position()), 4.0f);
}

}  // namespace
}  // namespace App

/*
 * Rides a parked motorbike through a whole trip: the player gets on, rides thirty metres north,
 * brakes and gets off. The fixture loads the scene and waits long enough for the parking spots to
 * be filled, then the test picks one bike by its place on the road. From there it steers by keys
 * alone and compares three views of the same event: the player's bike driver, the bike's own
 * driver and mode, and the open screen. Later stages need the earlier ones, so a failed stage ends
 * the test.
 */
#include <cmath>
#include <vector>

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
#include "player/camera/TramonCamera.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/BikeDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/parking/CarSpawnPoint.h"
#include "vehicles/parking/EmptyCarSpawner.h"

namespace App {
namespace {

using Content::CityPlan;

// The game scene at a desktop: the player starts in the park and the first scan has parked the vehicles,
// two motorbikes among the cars.
class CityMotorbikeTest : public Testing::PlayerTestScene {
protected:
    CityMotorbikeTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(2.5f);
        player = Engine::FindWithTag(Tags::Player);
        driver = player->GetComponent<SpecialVehicles::BikeDriver>();
        panels = Engine::FindObjectOfType<GUI::PanelsManager>();
    }

    // Goes by the spawner's spots rather than by all vehicles in the scene, so a bike out in
    // traffic is not counted. Spots with no vehicle, vehicles without the hub component and other
    // vehicle types are passed over. The pointers are only borrowed from the scene.
    std::vector<Vehicles::VehicleComponents*> ParkedMotorbikes() const {
        std::vector<Vehicles::VehicleComponents*> bikes;
        for (const auto& spot : Engine::FindObjectOfType<Vehicles::EmptyCarSpawner>()->SpawnPoints())
            if (spot && spot->Vehicle())
                if (auto* hub = spot->Vehicle()->GetComponent<Vehicles::VehicleComponents>();
                    hub && hub->type == VehicleType::Bike)
                    bikes.push_back(hub);
        return bikes;
    }

    Engine::GameObject* player = nullptr;
    SpecialVehicles::BikeDriver* driver = nullptr;
    GUI::PanelsManager* panels = nullptr;
};

// From the east kerb of the road west of the park, north over the crossroads: thirty metres of straight road.
TEST_F(CityMotorbikeTest, ThePlayerGetsOnAParkedMotorbikeRidesItUpTheRoadBrakesAndGetsOff) {
    const std::vector<Vehicles::VehicleComponents*> bikes = ParkedMotorbikes();
    ASSERT_EQ(bikes.size(), 2u);
    // Half a road width east of the road's middle line is its edge, and the bike stands 1.2 m
    // inside that. With the 0.5 m tolerance below, a bike at laneX + 0.4 is taken and one at laneX
    // + 0.6 is not.
    const float laneX = CityPlan::RoadLine(1) + CityPlan::RoadWidth / 2.0f - 1.2f;
    Vehicles::VehicleComponents* hub = nullptr;
    for (Vehicles::VehicleComponents* bike : bikes)
        if (std::abs(bike->Transform().Position().x - laneX) < 0.5f) hub = bike;
    ASSERT_NE(hub, nullptr) << "no motorbike on the east kerb";
    Engine::GameObject* bike = &hub->GameObject();
    auto* body = bike->GetComponent<Engine::Rigidbody>();

    // Beside the bike's handle, on its left: the Vehicle key gets him on from there.
    player->Transform().SetPosition(hub->handleTrigger->Position() + glm::vec3(-0.3f, 0.1f, -0.3f));
    StepSeconds(0.5f);
    TapKey(Engine::KeyCode::F);
    // Both halves matter: had he mounted some other vehicle, he would be sitting but this hub's
    // driver would stay empty, and the wait would run out.
    ASSERT_TRUE(StepUntil([&] { return driver->SittingInVehicle() && hub->driver; }, 20.0f))
        << "not seated; running " << driver->Running();
    EXPECT_EQ(hub->driver.Get(), &player->Transform());
    EXPECT_EQ(hub->vehicleModesHandler->Mode(), Vehicles::VehicleMode::Player);
    EXPECT_EQ(bike->Name(), "stolen");
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Vehicle));
    EXPECT_EQ(Engine::FindObjectOfType<Camera::TramonCamera>()->Mode(), Camera::TramonCameraMode::Vehicle);

    const glm::vec3 start = bike->Transform().Position();
    input.SetKey(Engine::KeyCode::W, true);
    // The result is stored and the key released before the assertion, because a failed ASSERT
    // leaves the test at once and would skip the release. Only z is measured, as the road runs
    // north: from z = 10 the ride ends at z = 40.
    const bool rode = StepUntil([&] { return bike->Transform().Position().z - start.z >= 30.0f; }, 20.0f);
    input.SetKey(Engine::KeyCode::W, false);
    ASSERT_TRUE(rode) << "rode " << bike->Transform().Position().z - start.z << " m";
    EXPECT_LT(std::abs(bike->Transform().Position().x - start.x), 2.0f) << "kept to the lane";
    EXPECT_EQ(hub->driver.Get(), &player->Transform()) << "still riding";

    input.SetKey(Engine::KeyCode::S, true);
    // Nearly stopped is enough: the wait ends on the first speed under 1 m/s, counted in every
    // direction, so sideways sliding or falling also has to die down.
    const bool stopped = StepUntil([&] { return glm::length(body->Velocity()) < 1.0f; }, 10.0f);
    input.SetKey(Engine::KeyCode::S, false);
    ASSERT_TRUE(stopped) << "still at " << glm::length(body->Velocity()) << " m/s";

    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 6.0f));
    // Getting off must undo what getting on did: he hangs under no other object, the bike has no
    // driver, and its mode is back from Player to Empty.
    EXPECT_EQ(player->Transform().Parent(), nullptr);
    EXPECT_EQ(hub->driver.Get(), nullptr);
    EXPECT_EQ(hub->vehicleModesHandler->Mode(), Vehicles::VehicleMode::Empty);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_LT(glm::distance(player->Transform().Position(), bike->Transform().Position()), 3.0f);
}

}  // namespace
}  // namespace App

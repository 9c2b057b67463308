#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "game/tests/CityPopulation.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "game/templates/City.h"
#include "game/templates/SkateparkTemplates.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/GyroboardDriver.h"
#include "special_vehicles/SkateboardDriver.h"
#include "special_vehicles/skatepark/VertRamp.h"
#include "special_vehicles/street/PlayerSkateboardController.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/parking/VehicleSpawner.h"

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
        Step();  // the first seated frame hands the vehicle over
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
    Step();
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

TEST_F(CityBicycleTest, ThePlayerRidesASkateparkBoardUpTheVertRampIntoAnAirAndBackDown) {
    Vehicles::VehicleComponents* board = StreetVehicleOfType(VehicleType::Skateboard);
    ASSERT_NE(board, nullptr) << "no skateboard in the city";
    auto* ramp = Engine::FindObjectOfType<SpecialVehicles::VertRamp>();
    ASSERT_NE(ramp, nullptr) << "no vert ramp";
    auto* rider = player->GetComponent<SpecialVehicles::SkateboardDriver>();
    auto* control = board->GetComponent<SpecialVehicles::PlayerSkateboardController>();
    StepSeconds(1.5f);
    StepOn(*board, *rider);
    StepSeconds(1.0f);

    Engine::Transform& deck = board->Transform();
    const float groundY = deck.Position().y;
    const float copingY = ramp->TranslateCopingPosition().y;
    const glm::vec3 outward = ramp->TranslateVertNormal();
    float highest = groundY;
    bool vertAir = false;
    // In front of the face while it flies above the coping: the least and most distance seen.
    float nearest = 1e9f, farthest = -1e9f;
    input.SetKey(Engine::KeyCode::W, true);
    // Up the curve and the face, off the coping, back onto the ramp and down the run-up.
    StepUntil([&] {
        highest = std::max(highest, deck.Position().y);
        if (control->IsVertJumping() && deck.Position().y > copingY + 0.5f) {
            vertAir = true;
            const float ahead = glm::dot(deck.Position() - ramp->TranslateCopingPosition(), outward);
            nearest = std::min(nearest, ahead);
            farthest = std::max(farthest, ahead);
        }
        return vertAir && !control->InAir() && deck.Position().y < groundY + 0.2f;
    }, 12.0f);
    input.SetKey(Engine::KeyCode::W, false);
    EXPECT_TRUE(vertAir) << "highest " << highest - groundY << " m";
    EXPECT_GT(highest, copingY + 1.0f) << "an air above the coping";
    // Held just in front of the face, so that it comes down onto the same ramp.
    EXPECT_GE(nearest, 0.15f);
    EXPECT_LE(farthest, 0.55f);
    EXPECT_EQ(board->driver.Get(), &player->Transform()) << "rode it back down";
    EXPECT_FALSE(control->InAir());
}

// Around the park's block on its roads: up the park's path, down the kerb, then the four corners.
TEST_F(CityBicycleTest, ThePlayerRidesTheParkBicycleAroundTheBlock) {
    ASSERT_NE(modes, nullptr) << "no bicycle in the city";
    // The ride is about the bicycle. The rider keeps to the middle of the road and crosses the crossroads with
    // no right of way, and traffic only brakes for what its obstacle box sees ahead: a car coming out of a side
    // street at speed cannot stop for him, so traffic stays away from this ride.
    auto* traffic = Engine::FindObjectOfType<Vehicles::VehicleSpawner>();
    ASSERT_NE(traffic, nullptr);
    traffic->SetEnabled(false);
    // Nor may a passer-by step off the kerb in front of him.
    Testing::EmptyTheStreets();
    StepSeconds(1.5f);
    StepOn(*hub, *driver);
    const float Ring = Content::CityPlan::RoadLine(2);
    const glm::vec2 route[] = {{0.0f, 10.0f}, {0.0f, Ring}, {Ring, Ring}, {Ring, -Ring}, {-Ring, -Ring}, {-Ring, Ring},
                               {0.0f, Ring}};
    Engine::Transform& bicycle = modes->Transform();
    const Engine::Rigidbody& body = *bicycle.GetComponent<Engine::Rigidbody>();
    constexpr float CruiseSpeed = 6.0f, TurningSpeed = 3.0f, SlowDownBefore = 8.0f;
    for (const glm::vec2& corner : route) {
        SCOPED_TRACE(testing::Message() << corner.x << ", " << corner.y);
        const auto reached = [&] {
            const glm::vec3 at = bicycle.Position();
            const glm::vec2 ahead = corner - glm::vec2(at.x, at.z);
            // Steering as a rider does: toward the corner, straight once it lies ahead.
            const float bearing = glm::degrees(std::atan2(ahead.x, ahead.y)) - bicycle.EulerAngles().y;
            const float turn = std::remainder(bearing, 360.0f);
            input.SetKey(Engine::KeyCode::D, turn > 4.0f);
            input.SetKey(Engine::KeyCode::A, turn < -4.0f);
            // At a rider's pace, slowing before a corner and slower in the turns: pedalling below it,
            // back-pedalling well above it.
            const float speed = glm::length(body.Velocity());
            const float pace = std::abs(turn) > 30.0f || glm::length(ahead) < SlowDownBefore ? TurningSpeed : CruiseSpeed;
            input.SetKey(Engine::KeyCode::W, speed < pace);
            input.SetKey(Engine::KeyCode::S, speed > pace + 1.0f);
            return glm::length(ahead) < 3.0f;
        };
        ASSERT_TRUE(StepUntil(reached, 40.0f)) << "stuck at " << bicycle.Position().x << ", " << bicycle.Position().z;
        ASSERT_EQ(hub->driver.Get(), &player->Transform()) << "thrown off";
    }
    for (Engine::KeyCode key : {Engine::KeyCode::W, Engine::KeyCode::S, Engine::KeyCode::A, Engine::KeyCode::D})
        input.SetKey(key, false);
    EXPECT_EQ(modes->Mode(), StreetVehicleMode::Player);
}

}  // namespace
}  // namespace App

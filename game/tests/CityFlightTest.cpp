/*
 * Flies the player from the park over the café and down into the lane behind it, using only
 * simulated keys. The fixture sets him south of the building with the camera looking north, so
 * that one straight flight crosses it. The test then takes off, climbs, crosses, sinks and lands
 * in that order, each stage starting from the state the last one left, and finally checks that
 * walking mode, gravity and the game panel are back.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "game/GameContent.h"
#include "gui/PanelType.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/camera/OrbitMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "player/CharacterModesHandler.h"
#include "player/camera/TramonCamera.h"
#include "player/flight/FlyController.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

using Engine::KeyCode;

// The café north of the park: 5 m high, from z 38 to 50, with the lane before the northern apartments beyond.
constexpr float CafeX = -11.0f;
// With CafeNorth this bounds the stretch, along z, in which the flying height is watched.
constexpr float CafeSouth = 38.0f;
constexpr float CafeNorth = 50.0f;
constexpr float CafeHeight = 5.0f;
constexpr float ApartmentsSouth = 59.0f;

// The game scene at a desktop, the player on the park's lawn south of the café, looking north.
class CityFlightTest : public Testing::PlayerTestScene {
protected:
    CityFlightTest() : PlayerTestScene(false) {
        // Chosen before the scene is loaded, so the scene starts up in keyboard mode.
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step();
        player = Engine::FindWithTag(Tags::Player);
        // In line with the café and 16 m short of its south wall; the slight height is lost while
        // the player settles in the second that follows.
        player->Transform().SetPosition({CafeX, 0.2f, 22.0f});
        // Yaw 0 looks along positive z, towards the café.
        Engine::FindObjectOfType<Camera::TramonCamera>()->MainMotor()->SetYawPitch(0.0f, 0.0f);
        StepSeconds(1.0f);
    }
    // The control mode is static and outlives the fixture, so it is put back for the tests that
    // run after it.
    ~CityFlightTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    Engine::GameObject* player = nullptr;
};

TEST_F(CityFlightTest, ThePlayerFliesUpFromTheParkOverABuildingAndLands) {
    auto* fly = player->GetComponent<Player::FlyController>();
    auto* panels = Engine::FindObjectOfType<GUI::PanelsManager>();
    ASSERT_NE(fly, nullptr) << "the city's player flies with wings";
    ASSERT_EQ(fly->flyStyle, Player::FlyController::FlyStyle::Wings);

    TapKey(KeyCode::V);
    ASSERT_TRUE(fly->Running());
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Flying));

    input.SetKey(KeyCode::Space, true);
    // The climb goes on to above 9 m, 4 m clear of the roof, before any forward flight begins.
    ASSERT_TRUE(StepUntil([&] { return player->Transform().Position().y > CafeHeight + 4.0f; }, 8.0f))
        << "the wings climb above the café's roof";
    input.SetKey(KeyCode::Space, false);

    input.SetKey(KeyCode::W, true);
    // Starts far above the height of this flight, so the first reading over the café replaces it.
    float lowestOverTheCafe = 100.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            const glm::vec3 at = player->Transform().Position();
            // The wait's condition also does the measuring: it is evaluated as the flight goes on,
            // and so catches the lowest point and not just the height at the end.
            if (at.z > CafeSouth && at.z < CafeNorth) lowestOverTheCafe = std::min(lowestOverTheCafe, at.y);
            return at.z > CafeNorth;
        },
        20.0f))
        << "flying north over the café";
    input.SetKey(KeyCode::W, false);
    EXPECT_GT(lowestOverTheCafe, CafeHeight) << "cleared the roof";
    ASSERT_TRUE(fly->Running());

    input.SetKey(KeyCode::C, true);
    ASSERT_TRUE(StepUntil([&] { return !fly->Running(); }, 15.0f)) << "sinking down, the landing ends the flight";
    input.SetKey(KeyCode::C, false);
    const glm::vec3 landed = player->Transform().Position();
    // Below 1 m rules out a landing on the café's 5 m roof; the two checks on z place him in the
    // lane between 50 and 59.
    EXPECT_LT(landed.y, 1.0f);
    EXPECT_GT(landed.z, CafeNorth);
    EXPECT_LT(landed.z, ApartmentsSouth);
    EXPECT_TRUE(player->GetComponent<Engine::Rigidbody>()->UseGravity());
    EXPECT_EQ(player->GetComponent<Player::CharacterModesHandler>()->GetRunningMode(), Player::CharacterMode::Default);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
}

}  // namespace
}  // namespace App

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "game/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/camera/OrbitMotor.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/scene/SceneManager.h"
#include "player/ClimbController.h"
#include "player/GlideController.h"
#include "player/camera/TramonCamera.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

// The hospital's back wall, facing north onto the narrow lane behind it, 14 m high: tall enough for a jump off
// its roof to end in a glide.
constexpr float WallZ = 55.0f;
constexpr float RoofHeight = 14.0f;
const glm::vec3 BelowTheWall{-50.0f, 0.1f, WallZ + 1.2f};

class CityClimbTest : public Testing::PlayerTestScene {
protected:
    CityClimbTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
    }

    // The player stands before the wall looking at it, and the camera looks the same way, so that the stick
    // pushed forward walks into the wall.
    void StandBeforeTheWall() {
        const glm::quat south = Engine::Mathf::Euler(0.0f, 180.0f, 0.0f);
        player->Transform().SetPositionAndRotation(BelowTheWall, south);
        player->GetComponent<Engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
        auto* camera = Engine::FindObjectOfType<Camera::TramonCamera>();
        ASSERT_NE(camera, nullptr);
        camera->MainMotor()->SetYawPitch(180.0f, 10.0f);
        StepSeconds(0.5f);
        ASSERT_LT(Engine::Camera::Main()->Transform().Forward().z, -0.9f) << "the camera looks at the wall";
    }

    Engine::GameObject* player = nullptr;
};

// Up a building's wall onto its roof, across the roof and off its far edge: the fall spreads into a glide
// that ends in the street.
TEST_F(CityClimbTest, ThePlayerClimbsABuildingToItsRoofJumpsOffAndGlidesDown) {
    auto* climb = player->GetComponent<Player::ClimbController>();
    auto* glide = player->GetComponent<Player::GlideController>();
    ASSERT_NE(climb, nullptr);
    StandBeforeTheWall();

    PushJoystick({0.0f, 1.0f});
    ASSERT_TRUE(StepUntil([&] { return climb->Running(); }, 3.0f)) << "running into the wall starts a climb";
    ASSERT_TRUE(StepUntil([&] { return !climb->Running(); }, 30.0f)) << "the climb ends at the top";
    StepSeconds(1.5f);
    EXPECT_GT(player->Transform().Position().y, RoofHeight - 0.3f) << "standing on the roof";

    // Still pushing forward, the player walks across the roof and jumps off its far edge.
    Tap(InputUtils::Jump);
    ASSERT_TRUE(StepUntil([&] { return glide->Running(); }, 15.0f)) << "the fall from the roof glides";
    ReleaseJoystick();
    EXPECT_TRUE(StepUntil([&] { return !glide->Running(); }, 15.0f));
    EXPECT_LT(player->Transform().Position().y, 1.0f) << "down in the street";
}

}  // namespace
}  // namespace App

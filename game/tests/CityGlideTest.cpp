#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "game/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "player/CharacterModesHandler.h"
#include "player/GlideController.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

class CityGlideTest : public Testing::PlayerTestScene {
protected:
    CityGlideTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
    }

    Engine::GameObject* player = nullptr;
};

// A long fall over the city spreads the player out by itself; pushing the stick carries the glide forward,
// and once let go it comes down and the landing ends it.
TEST_F(CityGlideTest, AFallOverTheCityGlidesForwardAndEndsOnLanding) {
    auto* glide = player->GetComponent<Player::GlideController>();
    auto* modes = player->GetComponent<Player::CharacterModesHandler>();
    ASSERT_NE(glide, nullptr);
    const glm::vec3 start = player->Transform().Position() + glm::vec3(0.0f, 60.0f, 0.0f);
    player->Transform().SetPosition(start);
    player->GetComponent<Engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));

    for (int frame = 0; frame < 200 && !glide->Running(); ++frame) Step();
    ASSERT_TRUE(glide->Running());
    EXPECT_EQ(modes->GetRunningMode(), Player::CharacterMode::Glide);

    PushJoystick({0.0f, 1.0f});
    StepSeconds(1.5f);
    ReleaseJoystick();
    ASSERT_TRUE(glide->Running());
    // Let go, the glide loses its forward speed and comes down.
    for (int frame = 0; frame < 2000 && glide->Running(); ++frame) Step();
    EXPECT_FALSE(glide->Running()) << "the glide ends once the player is down";
    const glm::vec3 end = player->Transform().Position();
    EXPECT_GT(glm::length(glm::vec2(end.x - start.x, end.z - start.z)), 10.0f) << "the stick carried it forward";
    EXPECT_LT(end.y, start.y - 20.0f);
}

}  // namespace
}  // namespace App

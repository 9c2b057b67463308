#include <algorithm>

#include <gtest/gtest.h>

#include "game/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "player/CharacterControl.h"
#include "player/CharacterModesHandler.h"
#include "player/PlayerMonitor.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

class GameSceneTest : public Testing::PlayerTestScene {
protected:
    GameSceneTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        MakeControls();
        player = Engine::FindWithTag(Tags::Player);
        StepSeconds(0.5f);
    }

    float Travel(float seconds) {
        const glm::vec3 from = player->Transform().Position();
        StepSeconds(seconds);
        const glm::vec3 to = player->Transform().Position();
        return glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    }

    Engine::GameObject* player = nullptr;
};

TEST_F(GameSceneTest, HoldsThePlayerAtItsStartAndTheSpawnPoints) {
    for (const auto& entry : logs.Entries()) ADD_FAILURE() << entry.message;
    ASSERT_NE(player, nullptr);
    const glm::vec3 start = Engine::FindWithTag(Tags::PlayerInitPosition)->Transform().Position();
    EXPECT_LT(glm::distance(player->Transform().Position(), start), 0.1f);
    EXPECT_NE(Engine::FindWithTag(Tags::HospitalSpawnPosition), nullptr);
    EXPECT_NE(Engine::FindWithTag(Tags::PoliceSpawnPosition), nullptr);
    EXPECT_FALSE(Engine::FindGameObjectsWithTag(Tags::Interaction).empty());
    EXPECT_TRUE(player->GetComponent<Player::CharacterControl>()->Grounded());
    EXPECT_EQ(player->GetComponent<Player::CharacterModesHandler>()->GetRunningMode(), Player::CharacterMode::Default);
}

// The camera looks north from behind the player, so the joystick's forward is world +Z.
TEST_F(GameSceneTest, InjectedInputWalksTurnsSprintsAndJumps) {
    PushJoystick({0.0f, 1.0f});
    StepSeconds(1.5f);
    const float run = Travel(1.0f);
    EXPECT_NEAR(run, 4.5f, 0.6f) << "a full joystick runs";
    EXPECT_GT(player->Transform().Position().z, 5.0f) << "northward";

    Press(InputUtils::RunFast);
    StepSeconds(1.5f);
    const float sprint = Travel(1.0f);
    EXPECT_GT(sprint, run * 1.3f);
    Release(InputUtils::RunFast);

    PushJoystick({-1.0f, 0.0f});
    StepSeconds(1.5f);
    EXPECT_LT(player->Transform().Forward().x, -0.9f) << "turned west";
    const float x0 = player->Transform().Position().x;
    StepSeconds(1.0f);
    EXPECT_LT(player->Transform().Position().x - x0, -3.0f);

    ReleaseJoystick();
    StepSeconds(1.0f);
    EXPECT_LT(Travel(0.5f), 0.2f) << "stops without input";
    const float groundY = player->Transform().Position().y;
    Tap(InputUtils::Jump);
    float highest = groundY;
    for (int i = 0; i < 60; ++i) {
        Step();
        highest = std::max(highest, player->Transform().Position().y);
    }
    EXPECT_GT(highest - groundY, 0.5f);
}

}  // namespace
}  // namespace App

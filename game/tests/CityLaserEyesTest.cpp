/*
 * Puts a pedestrian four metres ahead of the player in the loaded game scene, holds the 0 key
 * until his health falls, then lets go and checks that the laser eyes stop. The fixture chooses
 * keyboard control before it loads the scene and steps the world before it looks for the player,
 * whose position and heading decide where the pedestrian stands. The test then works through key
 * presses alone and reads the outcome from the two objects' components.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/magic/LaserEyesController.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "game/templates/HumanoidTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneManager.h"
#include "player/HumanoidAssembly.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

// The game scene at a desktop, a pedestrian a few steps ahead of the player.
class CityLaserEyesTest : public Testing::PlayerTestScene {
protected:
    CityLaserEyesTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
        pedestrian = Engine::Instantiate(Content::HumanoidTemplate(),
                                         player->Transform().Position() + player->Transform().Forward() * 4.0f,
                                         Engine::Mathf::Euler({0.0f, 180.0f, 0.0f}));
        // Tag and body layer are both set before the world steps again, so no frame runs with him
        // under the template's own.
        pedestrian->SetTag(Tags::Enemy);
        Player::PutBodyOnLayer(*pedestrian, Layers::Enemy);
        StepSeconds(0.2f);
    }
    ~CityLaserEyesTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    Engine::GameObject* player = nullptr;
    Engine::GameObject* pedestrian = nullptr;
};

TEST_F(CityLaserEyesTest, HoldingZeroBurnsAPedestrianAheadWithTheEyes) {
    auto* eyes = player->GetComponent<Combat::LaserEyesController>();
    ASSERT_NE(eyes, nullptr);
    auto* health = pedestrian->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    // Read before the key goes down, so that even the first small loss of health ends the wait.
    const float full = health->GetCurrentHealth();
    input.SetKey(Engine::KeyCode::Alpha0, true);
    EXPECT_TRUE(StepUntil([&] { return health->GetCurrentHealth() < full; }, 1.0f)) << "the beam reaches him";
    EXPECT_TRUE(eyes->Running());
    input.SetKey(Engine::KeyCode::Alpha0, false);
    Step(2);  // a key change reads in the frame after it
    EXPECT_FALSE(eyes->Running());
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace App

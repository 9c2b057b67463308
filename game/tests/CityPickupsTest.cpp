#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/pickups/CollectableMoney.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

class CityPickupsTest : public Testing::PlayerTestScene {
protected:
    CityPickupsTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
    }
};

TEST_F(CityPickupsTest, ThePlayerWalkingOverTheParksMoneyIsCreditedOnce) {
    auto* money = Engine::FindObjectOfType<CollectableMoney>();
    ASSERT_NE(money, nullptr);
    Engine::Ref<CollectableMoney> lying = money;
    const int value = money->value;
    const float moneyZ = money->Transform().Position().z;
    EXPECT_GT(value, 0);
    SaveSystem::PlayerSaveEntity& save = ServiceLocator::Get<SaveSystem::SaveEntities>()->PlayerSave();
    const int before = save.score;

    // The camera looks north, so the joystick's forward walks the player north over the money.
    PushJoystick({0.0f, 1.0f});
    StepSeconds(3.0f);
    ReleaseJoystick();
    StepSeconds(0.5f);

    const Engine::GameObject* player = Engine::FindWithTag(Tags::Player);
    ASSERT_NE(player, nullptr);
    EXPECT_GT(player->Transform().Position().z, moneyZ + 1.0f) << "walked past it";
    EXPECT_FALSE(lying);
    EXPECT_EQ(save.score, before + value);
    EXPECT_NE(Engine::FindWithTag(Tags::HealBox), nullptr) << "the heal box lies off the way";
    EXPECT_NE(Engine::FindWithTag(Tags::Armor), nullptr);
}

}  // namespace
}  // namespace App

/*
 * These tests check what the player gains from the pick-ups lying in the park. One walks him over
 * the money with the joystick and compares the saved score before and after; the other moves each
 * kind of pick-up to his feet in turn and listens for its sound. Both start from the freshly
 * loaded scene, run for half a second, and find the pick-ups by type or tag.
 */
#include <string_view>

#include <gtest/gtest.h>

#include "combat/shooting/WeaponInventory.h"
#include "foundation/classification/Tags.h"
#include "foundation/pickups/CollectableMoney.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "player/Armor.h"
#include "player/ItemsCollector.h"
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
    // The reference turns false once the money is destroyed, which the raw pointer cannot show.
    // For the same reason the value and position are copied out before the walk.
    Engine::Ref<CollectableMoney> lying = money;
    const int value = money->value;
    const float moneyZ = money->Transform().Position().z;
    EXPECT_GT(value, 0);
    // Held by reference, so the check after the walk reads the current score, while the line below
    // keeps a copy of the old one.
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
    // Exact equality catches a double credit: with a value of 50, a second one would leave the
    // score at before + 100.
    EXPECT_EQ(save.score, before + value);
    EXPECT_NE(Engine::FindWithTag(Tags::HealBox), nullptr) << "the heal box lies off the way";
    EXPECT_NE(Engine::FindWithTag(Tags::Armor), nullptr);
}

// Each of the park's pick-ups, brought to the player's feet, is heard by its own sound; the armor is then worn.
TEST_F(CityPickupsTest, EachPickUpIsHeardAndTheArmorTakenIsWornOnTheChest) {
    Engine::GameObject* player = Engine::FindWithTag(Tags::Player);
    ASSERT_NE(player, nullptr);
    const auto* collector = player->GetComponent<Player::ItemsCollector>();
    const auto* inventory = player->GetComponent<Combat::WeaponInventory>();
    const Engine::GameObject* vest = player->GetComponent<Player::Armor>()->armorMesh.Get();
    ASSERT_NE(vest, nullptr);
    EXPECT_FALSE(vest->ActiveInHierarchy()) << "a new game has no armor";
    // Pairs each pick-up's tag with the audio source expected to play for it. The first three
    // belong to the items collector, the gun load's to the weapon inventory.
    const struct {
        std::string_view tag;
        const Engine::AudioSource* sound;
    } cases[] = {{Tags::Money, collector->moneyAudioSource.Get()},
                 {Tags::HealBox, collector->healAudioSource.Get()},
                 {Tags::Armor, collector->collectArmorAudioSource.Get()},
                 {Tags::GunLoad, inventory->audioSource.Get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_NE(c.sound, nullptr);
        ASSERT_NE(c.sound->Clip(), nullptr);
        // All four sources must be silent before each pick-up, so a sound heard afterwards belongs
        // to this one. The full second at the end of each round gives the last clip time to
        // finish.
        for (const auto& other : cases) EXPECT_FALSE(other.sound->IsPlaying());
        Engine::FindWithTag(c.tag)->Transform().SetPosition(player->Transform().Position());
        StepSeconds(0.1f);
        EXPECT_TRUE(c.sound->IsPlaying());
        StepSeconds(1.0f);
    }
    EXPECT_TRUE(vest->ActiveInHierarchy());
    // Measured from the player's own position, so the range holds wherever he stands.
    const float height = vest->Transform().Position().y - player->Transform().Position().y;
    EXPECT_GT(height, 1.0f);
    EXPECT_LT(height, 1.6f);
}

}  // namespace
}  // namespace App

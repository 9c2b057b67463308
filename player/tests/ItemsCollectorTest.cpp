/*
 * Places pick-ups on the player, runs a few frames and checks that each has its effect once and
 * then disappears. The player's body touches a pick-up with two spheres at once, so a collector
 * that acted on each trigger notice would credit it twice; the amounts are chosen so that this
 * would show. The fixture records the collector's announcements in lists and counters, while score
 * and armour are also loaded back from the save.
 */
#include <vector>

#include <gtest/gtest.h>

#include "foundation/pickups/CollectableMoney.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/MeshRenderer.h"
#include "player/tests/fixtures/PickupScene.h"

namespace App::Player {
namespace {

// Counts the trigger notices the player's body hears, to show that the fixture does send two at once.
class EnterCounter : public Engine::Behaviour {
public:
    void OnTriggerEnter(Engine::Collider&) override { ++enters; }
    int enters = 0;
};

class ItemsCollectorTest : public Testing::PickupScene {
protected:
    // Subscribes before a pick-up exists, so no announcement is missed. The handlers write into
    // this fixture's own fields.
    ItemsCollectorTest() {
        player = &MakePlayer();
        counter = player->AddComponent<EnterCounter>();
        collector->OnCollectHealBox.Add([this](float amount) { healBoxes.push_back(amount); });
        collector->OnCollectArmor.Add([this] { ++armors; });
        collector->OnItemCollected.Add([this](CollectableItem* item) { generic.push_back(item); });
    }

    // A pick-up on the player, taken in the next physics step; expects it collected once and removed.
    template <class T>
    T* CollectOnce(std::string_view tag) {
        T* item = MakePickup<T>(tag);
        // The reference turns false once the item is destroyed, which a plain pointer could not
        // tell.
        Engine::Ref<T> alive = item;
        int collected = 0;
        item->Collected.Add([&collected](CollectableItem*) { ++collected; });
        Step(3);
        EXPECT_GE(counter->enters, 2) << "both spheres of the body touched it in one step";
        EXPECT_EQ(collected, 1) << tag;
        EXPECT_FALSE(alive) << tag;
        // The item is gone by now, so the pointer may serve only for comparing identity and must
        // not be followed.
        return item;
    }

    Engine::GameObject* player = nullptr;
    EnterCounter* counter = nullptr;
    std::vector<float> healBoxes;
    int armors = 0;
    std::vector<CollectableItem*> generic;
};

TEST_F(ItemsCollectorTest, MoneyIsCreditedOnceAndSaved) {
    PlayerSave().score = 10;
    auto* money = MakePickup<CollectableMoney>(Tags::Money);
    // Credited once, 10 and 40 give 50; credited twice they would give 90.
    money->value = 40;
    Engine::Ref<CollectableMoney> alive = money;
    Step(3);
    EXPECT_GE(counter->enters, 2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(PlayerSave().score, 50);
    // Loading again replaces the score in memory with the stored one, so the check below is about
    // the save.
    PlayerSave().Load();
    EXPECT_EQ(PlayerSave().score, 50) << "saved";
}

TEST_F(ItemsCollectorTest, AHealBoxHealsOnceAndIsAnnouncedEvenAtFullHealth) {
    CollectOnce<CollectableItem>(Tags::HealBox);
    EXPECT_EQ(healBoxes, std::vector<float>{150.0f});
    // Health is already at its maximum of 500, so the box is used up and announced without raising
    // it.
    EXPECT_EQ(health->GetCurrentHealthNumeric(), 500.0f);

    // Leaves 100 health, to which the box adds 150. Healing twice would give 400.
    health->ApplyDamage(400.0f, 0, nullptr);
    CollectOnce<CollectableItem>(Tags::HealBox);
    EXPECT_EQ(health->GetCurrentHealthNumeric(), 250.0f);
    EXPECT_EQ(healBoxes.size(), 2u);
}

TEST_F(ItemsCollectorTest, AnArmorPickupMakesAPartialArmorFullOnce) {
    PlayerSave().armor = 0.3f;
    PlayerSave().Save(false);
    // Makes sure that the armour component sees the partial value before the pick-up fills it.
    ASSERT_EQ(armor->CurrentArmor(), 0.3f);
    CollectOnce<CollectableItem>(Tags::Armor);
    EXPECT_EQ(armor->CurrentArmor(), 1.0f);
    EXPECT_EQ(armors, 1);
    PlayerSave().Load();
    EXPECT_EQ(PlayerSave().armor, 1.0f);
}

TEST_F(ItemsCollectorTest, AGenericCollectableIsAnnouncedOnce) {
    CollectableItem* item = CollectOnce<CollectableItem>(Tags::CollectableItem);
    // Comparing the whole list checks both that there was one announcement and that it named this
    // item.
    EXPECT_EQ(generic, std::vector<CollectableItem*>{item});
    EXPECT_TRUE(healBoxes.empty());
    EXPECT_EQ(armors, 0);
}

TEST_F(ItemsCollectorTest, ACoinVanishesAtOnceAndItsPickupASecondLaterWithoutMoney) {
    auto* pickUp = Engine::GameObject::Create("CoinPickup");
    Engine::Ref<Engine::GameObject> alive = pickUp;
    // The coin is a child of the pick-up object, and the two vanish at different times: the coin
    // is hidden at once, its parent goes later.
    auto* coin = MakePickup<Engine::MeshRenderer>(Tags::Coin, glm::vec3(0.0f), &pickUp->Transform());
    auto* sound = coin->GameObject().AddComponent<Engine::AudioSource>();
    // 44100 samples at 44100 per second make a clip of one second, so it is still playing after
    // three frames.
    sound->SetClip(Engine::AudioClip::Create("Coin", 44100, 1, 44100));
    Step(3);
    EXPECT_FALSE(coin->Enabled());
    EXPECT_FALSE(coin->GameObject().GetComponent<Engine::Collider>()->Enabled());
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(alive);
    StepSeconds(1.0f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(PlayerSave().score, 0);
    // An empty log shows that the warning for a coin without a parent stays away here.
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(ItemsCollectorTest, ACoinWithoutAParentRemovesItselfAndSaysSo) {
    auto* coin = MakePickup<Engine::MeshRenderer>(Tags::Coin);
    Engine::Ref<Engine::GameObject> alive = &coin->GameObject();
    Step(3);
    // The coin outlives the three frames even without a parent, so the delay is the same as with
    // one.
    EXPECT_TRUE(alive);
    StepSeconds(1.0f);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Coin 'coin' has no parent; the coin itself is removed"));
}

TEST_F(ItemsCollectorTest, OtherTagsAreLeftAlone) {
    // It carries the money component but another tag, which shows that the tag decides what is
    // collected.
    auto* other = MakePickup<CollectableMoney>(Tags::Enemy);
    Engine::Ref<CollectableMoney> alive = other;
    Step(3);
    EXPECT_TRUE(alive);
    EXPECT_EQ(PlayerSave().score, 0);
}

}  // namespace
}  // namespace App::Player

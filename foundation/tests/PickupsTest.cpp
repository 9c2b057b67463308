/*
 * Checks how long a pickup stays in the world, what collecting it does and how factories build
 * pickups from templates. Items get a lifetime before they become active and are then aged by
 * stepping the world. Factories are given a template and asked for an object; their failures show
 * as a null result together with an error in the log. Items that may vanish are held by Ref, which
 * turns false once its target is destroyed.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/pickups/CollectableFactory.h"
#include "foundation/pickups/CollectableItem.h"
#include "foundation/pickups/CollectableMoney.h"
#include "foundation/pickups/CollectableMoneyFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

class PickupsTest : public Engine::EngineTest {
protected:
    // The lifetime is set while the object is inactive, so the item already has it when it becomes
    // active. A lifetime of 0 means the item stays.
    CollectableItem* MakeItem(float autoDestroyTime) {
        auto* object = Engine::GameObject::Create("Item");
        object->SetActive(false);
        auto* item = object->AddComponent<CollectableItem>();
        item->autoDestroyTime = autoDestroyTime;
        object->SetActive(true);
        return item;
    }
};

TEST_F(PickupsTest, AnItemNobodyTakesIsGoneAfterItsLifetimeAndOneWithoutLifetimeStays) {
    Engine::Ref<CollectableItem> expiring = MakeItem(30.0f);
    Engine::Ref<CollectableItem> lasting = MakeItem(0.0f);
    // The checks lie half a second before and after the 30 seconds, at 29.5 and 30.5, so the
    // rounding of frame times cannot decide the result.
    StepSeconds(29.5f);
    ASSERT_TRUE(expiring);
    EXPECT_TRUE(expiring->GameObject().ActiveSelf());
    StepSeconds(1.0f);
    EXPECT_FALSE(expiring);
    EXPECT_TRUE(lasting);
}

TEST_F(PickupsTest, SwitchingAnItemOffAndOnDoesNotExtendItsLifetime) {
    Engine::Ref<CollectableItem> item = MakeItem(2.0f);
    // By the last check 1.5 + 1.0 = 2.5 seconds have passed, more than the lifetime of 2. Had
    // switching on restarted the count, it would stand at 1.0 and the item would still exist.
    StepSeconds(1.5f);
    item->GameObject().SetActive(false);
    item->GameObject().SetActive(true);
    StepSeconds(1.0f);
    EXPECT_FALSE(item);
}

TEST_F(PickupsTest, CollectTellsTheHandlersAndLeavesTheItemWhereItIs) {
    Engine::Ref<CollectableItem> item = MakeItem(30.0f);
    item->Collect();  // no handlers: nothing happens
    std::vector<CollectableItem*> heard;
    item->Collected.Add([&](CollectableItem* collected) { heard.push_back(collected); });
    item->Collect();
    // A frame passes before the checks, so a destruction put off to the end of the frame would
    // show as well.
    Step();
    EXPECT_EQ(heard, std::vector<CollectableItem*>{item.Get()});
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->GameObject().ActiveSelf());
}

TEST_F(PickupsTest, FactoriesMakePickupsFromTheirTemplates) {
    auto moneyTemplate = std::make_shared<Engine::Template>(
        "Money", [](Engine::GameObject& root) { root.AddComponent<CollectableMoney>(); });
    auto* moneyFactory = Engine::GameObject::Create("Factories")->AddComponent<CollectableMoneyFactory>();
    moneyFactory->prefab = moneyTemplate;
    // The template adds the component without setting an amount, so the 25 found on the result
    // comes from the factory.
    CollectableMoney* money = moneyFactory->Create(25);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->value, 25);

    auto* healBoxFactory = moneyFactory->GameObject().AddComponent<HealBoxFactory>();
    healBoxFactory->prefab = std::make_shared<Engine::Template>(
        "HealBox", [](Engine::GameObject& root) { root.AddComponent<CollectableItem>(); });
    Engine::GameObject* healBox = healBoxFactory->Create();
    ASSERT_NE(healBox, nullptr);
    EXPECT_NE(healBox->GetComponent<CollectableItem>(), nullptr);
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(PickupsTest, AMoneyFactoryWhoseTemplateMakesNoMoneySaysSo) {
    auto* factory = Engine::GameObject::Create("Factories")->AddComponent<CollectableMoneyFactory>();
    // The template builds an object without the money component. The instance is still made, as
    // its name with "(Clone)" in the message shows, but the caller gets null.
    factory->prefab = std::make_shared<Engine::Template>("Plain", [](Engine::GameObject&) {});
    EXPECT_EQ(factory->Create(25), nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "Component 'App::CollectableMoney' not found on game object with name 'Plain(Clone)'."));
    // This factory has no template assigned at all, which is a failure of its own with its own
    // message.
    auto* armorFactory = factory->GameObject().AddComponent<CollectableArmorFactory>();
    EXPECT_EQ(armorFactory->Create(), nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Pick-up factory on 'Factories' has no template"));
}

}  // namespace
}  // namespace App

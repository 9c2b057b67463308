/*
 * Drives the ad zones and the reward button through a simulated engine, with an ad manager that
 * outlives scene loads. The zone test follows one long story, because the static flag it turns on
 * is not turned off again. The button test runs a small table of cases, each with a prompt and
 * button of its own.
 */
#include <vector>

#include <gtest/gtest.h>

#include "ads/Reklamaa.h"
#include "ads/RewardAdsButton.h"
#include "ads/reklamaTrigg.h"
#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Button.h"

namespace App {
namespace {

// The kept music object with the ad manager, and a game scene with two ad zones.
class AdRequestsTest : public Engine::EngineTest {
protected:
    AdRequestsTest() {
        Tags::DeclareAll();
        Engine::GameObject* music = Engine::GameObject::Create("MusicPlayer");
        music->SetTag(Tags::MusicPlayer);
        music->AddComponent<Reklamaa>();
        Engine::DontDestroyOnLoad(music);
        // Runs at each load of "Game", so zones holds just the two zones of the latest scene.
        world.Scenes().Register("Game", [this](Engine::Scene&) {
            zones.clear();
            for (int i = 0; i < 2; ++i)
                zones.emplace_back(Engine::GameObject::Create("AdZone")->AddComponent<reklamaTrigg>());
        });
    }

    static Engine::Collider& MakeCollider(std::string_view tag) {
        Engine::GameObject* go = Engine::GameObject::Create("Visitor");
        go->SetTag(tag);
        return *go->AddComponent<Engine::BoxCollider>();
    }

    int ZonesLeft() const {
        int left = 0;
        // A reference to a destroyed zone tests false, so the sum counts the zones that still
        // exist.
        for (const auto& zone : zones) left += zone ? 1 : 0;
        return left;
    }

    std::vector<Engine::Ref<reklamaTrigg>> zones;
};

// The flag is kept for the whole process, so the zones' whole life is one test.
TEST_F(AdRequestsTest, TheFirstPlayerInAnyZoneRemovesEveryZoneOfThisAndOfLaterScenes) {
    ASSERT_FALSE(reklamaTrigg::reklamaOn) << "set by an earlier test of this process";
    world.Scenes().LoadScene("Game");
    // The zones look up the ad manager in Start, so a frame has to pass before reklama can be
    // checked.
    Step();
    ASSERT_NE(zones[0]->reklama.Get(), nullptr);

    // A visitor with another tag must leave the flag alone; 2 s is twice the removal delay, so a
    // wrongly started removal would show.
    zones[0]->OnTriggerStay(MakeCollider(Tags::Enemy));
    StepSeconds(2.0f);
    EXPECT_FALSE(reklamaTrigg::reklamaOn);
    EXPECT_EQ(ZonesLeft(), 2);

    // No memory figure stored: no interstitial, but the zones go all the same.
    ASSERT_FALSE(world.Store().HasKey(reklamaTrigg::MemoryKey));
    zones[1]->OnTriggerStay(MakeCollider(Tags::Player));
    EXPECT_TRUE(reklamaTrigg::reklamaOn);
    // The delay is 1 s: after 0.9 s both zones still stand, after 1.1 s both are gone.
    StepSeconds(0.9f);
    EXPECT_EQ(ZonesLeft(), 2);
    StepSeconds(0.2f);
    EXPECT_EQ(ZonesLeft(), 0);

    // The flag is still set, so the new zones need no visitor: both exist right after the load and
    // are gone 1.2 s later.
    world.Scenes().LoadScene("Game");
    ASSERT_EQ(ZonesLeft(), 2);
    StepSeconds(1.2f);
    EXPECT_EQ(ZonesLeft(), 0);
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(AdRequestsTest, ADecliningRewardButtonHidesItsPromptAndAnAcceptingOneLeavesIt) {
    const struct {
        bool yes;
        bool withPrompt;
        bool promptShown;
    } cases[] = {{false, true, false}, {false, false, true}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "yes " << c.yes << ", prompt " << c.withPrompt);
        Engine::GameObject* prompt = Engine::GameObject::Create("Prompt");
        // The button is a child of the prompt, so declining hides the button along with it.
        Engine::GameObject* go = Engine::GameObject::Create("RewardButton", &prompt->Transform());
        auto* button = go->AddComponent<Engine::Button>();
        auto* reward = go->AddComponent<RewardAdsButton>();
        reward->Yes = c.yes;
        if (c.withPrompt) reward->prompt = prompt;
        // Start subscribes to the button, so the click only has an effect after this frame.
        Step();
        button->Click();
        EXPECT_EQ(prompt->ActiveSelf(), c.promptShown);
    }
    EXPECT_TRUE(logs.Entries().empty());
}

}  // namespace
}  // namespace App

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ads/ContentsKestruneads.h"
#include "foundation/levels/Loading.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/kit/KitProgressBar.h"

namespace App {
namespace {

using ContentsKestruneadsTest = Engine::EngineTest;

// The first scene's consent gate beside the network start, as the loading scene builds them.
struct FirstScene {
    FirstScene() {
        Engine::GameObject* go = Engine::GameObject::Create("Loading");
        // The object stays inactive until loadingUI is set, so the gate is never active without
        // its bar.
        go->SetActive(false);
        gate = go->AddComponent<Loading>();
        gate->loadingUI = Engine::GameObject::Create("Bar")->AddComponent<Engine::KitProgressBar>();
        go->SetActive(true);
        network = Engine::GameObject::Create("ContentsKestruneads");
        network->AddComponent<ContentsKestruneads>()->gameId = "game-1";
    }
    ~FirstScene() {
        // Immediate destruction, so that the next case's search for a Loading object cannot find
        // this gate.
        Engine::DestroyImmediate(&gate->GameObject());
        Engine::DestroyImmediate(network);
    }
    Loading* gate = nullptr;
    Engine::GameObject* network = nullptr;
};

// The network learns of consent only from the player's answer: "true" once accepted, "false" when the gate
// timed out; with the consent stored from an earlier run it gets no record at all.
TEST_F(ContentsKestruneadsTest, HandsTheNetworkOnlyTheConsentThePlayerGave) {
    // A stored 2 still waits for the player, since only a stored 1 counts as consent.
    const struct {
        const char* name;
        std::optional<int> stored;
        std::optional<float> acceptAt;
        const char* consent;  // none: no record handed over
        float recordAt;
    } cases[] = {{"accepted", std::nullopt, 4.0f, "true", 4.0f},
                 {"other value stored, accepted", 2, 10.0f, "true", 10.0f},
                 {"timed out", std::nullopt, std::nullopt, "false", 30.0f},
                 {"accepted on an earlier run", 1, std::nullopt, nullptr, 0.0f}};
    const Engine::LocalVideoAdNetwork& local = Engine::AdNetworks::Current().LocalVideo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives a case; a consent left in it would make the next one skip the wait.
        world.Store().DeleteAll();
        if (c.stored) world.Store().SetInt(Loading::ConsentKey, *c.stored);
        const int initialized = local.InitializeCount();
        const std::size_t records = local.MetaData().size();
        FirstScene scene;
        Step();

        EXPECT_EQ(local.InitializeCount(), initialized + 1);
        EXPECT_EQ(local.GameId(), "game-1");
        EXPECT_FALSE(local.TestMode());
        if (!c.consent) {
            EXPECT_EQ(local.MetaData().size(), records);
            // With the consent stored, the routine ends within the first frame and switches its
            // object off.
            EXPECT_FALSE(scene.network->ActiveSelf());
            continue;
        }
        // Stops 0.2 s short of the expected moment and then passes it by 0.2 s: for the time-out,
        // nothing at 29.8 s and one record at 30.2 s.
        StepSeconds(c.recordAt - 0.2f);
        EXPECT_EQ(local.MetaData().size(), records) << "nothing before the answer";
        EXPECT_TRUE(scene.network->ActiveSelf());
        // In the time-out case nobody answers, and the passing of time alone has to produce the
        // "false" record.
        if (c.acceptAt) scene.gate->ContensContinue();
        StepSeconds(0.4f);
        ASSERT_EQ(local.MetaData().size(), records + 1);
        EXPECT_EQ(local.MetaData().back().Category(), "gdpr");
        EXPECT_EQ(local.MetaData().back().Get("consent"), c.consent);
        EXPECT_FALSE(scene.network->ActiveSelf());
    }
}

}  // namespace
}  // namespace App

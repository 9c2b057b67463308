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

namespace App {
namespace {

using ContentsKestruneadsTest = Engine::EngineTest;

TEST_F(ContentsKestruneadsTest, StartsTheNetworkAndHandsOverConsentOnlyUntilTheGateWasPassed) {
    const struct {
        std::optional<int> stored;
        bool consentRecord;
    } cases[] = {{std::nullopt, true}, {2, true}, {1, false}};
    const Engine::LocalVideoAdNetwork& network = Engine::AdNetworks::Current().LocalVideo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        world.Store().DeleteAll();
        if (c.stored) world.Store().SetInt(Loading::ConsentKey, *c.stored);
        const int initialized = network.InitializeCount();
        const std::size_t records = network.MetaData().size();
        Engine::GameObject* go = Engine::GameObject::Create("ContentsKestruneads");
        go->AddComponent<ContentsKestruneads>()->gameId = "game-1";
        Step();

        EXPECT_EQ(network.InitializeCount(), initialized + 1);
        EXPECT_EQ(network.GameId(), "game-1");
        EXPECT_FALSE(network.TestMode());
        ASSERT_EQ(network.MetaData().size(), records + (c.consentRecord ? 1 : 0));
        if (c.consentRecord) {
            EXPECT_EQ(network.MetaData().back().Category(), "gdpr");
            EXPECT_EQ(network.MetaData().back().Get("consent"), "true");
        }
        EXPECT_EQ(go->ActiveSelf(), c.consentRecord);
        StepSeconds(ContentsKestruneads::ConsentSeconds - 0.2f);
        EXPECT_EQ(go->ActiveSelf(), c.consentRecord);
        StepSeconds(0.3f);
        EXPECT_FALSE(go->ActiveSelf());
    }
}

}  // namespace
}  // namespace App

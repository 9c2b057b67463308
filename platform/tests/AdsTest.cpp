/*
 * Drives the ad networks on stepped engine time and checks what game code would see. Calls go
 * through the network interfaces, while the local objects reached from the same
 * AdNetworks::Current() script the outcome and expose what arrived. Loading and showing advance as
 * a test steps time, so each expectation depends on how many seconds were stepped since Initialize
 * or Show.
 */
#include <stdexcept>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "platform/core/Time.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

class AdsTest : public EngineTest {
protected:
    // Both references lead to one video network: what is set through local shows up in the answers
    // of network.
    LocalVideoAdNetwork& local = AdNetworks::Current().LocalVideo();
    IVideoAdNetwork& network = AdNetworks::Current().VideoNetwork();
};

TEST_F(AdsTest, PlacementsLoadAfterInitialisationOnRealTime) {
    local.SetLoadSeconds(1.0f);
    // Twice the load time passes here, so a placement that is still not ready shows that loading
    // has not begun.
    StepSeconds(2.0f);
    EXPECT_FALSE(network.IsReady("rewardedVideo")) << "nothing loads before the network is started";
    EXPECT_THROW(network.Initialize("", false), std::invalid_argument);

    network.Initialize("1234567", false);
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_EQ("1234567", local.GameId());
    EXPECT_FALSE(local.TestMode());
    // At this scale the 1.1 seconds stepped below are about 0.00011 seconds of game time. Loading
    // that followed scaled time would stay far short of its one second.
    Time::SetTimeScale(0.0001f);
    StepSeconds(0.5f);
    EXPECT_FALSE(network.IsReady("rewardedVideo"));
    StepSeconds(0.6f);
    EXPECT_TRUE(network.IsReady("rewardedVideo")) << "loading runs while the game is paused";
    EXPECT_TRUE(network.IsReady("video"));
    EXPECT_FALSE(network.IsReady("banner")) << "a placement the network does not have is never ready";
}

TEST_F(AdsTest, ShowingEndsAsScriptedAndTheHandlerHearsItOnce) {
    network.Initialize("1234567", true);
    local.SetReady("rewardedVideo", true);
    local.SetAdSeconds(3.0f);
    local.QueueResult(ShowResult::Skipped);

    std::vector<ShowResult> results;
    auto record = [&](ShowResult r) { results.push_back(r); };
    network.Show("rewardedVideo", record);
    EXPECT_TRUE(network.IsShowing());
    EXPECT_EQ("rewardedVideo", local.ShowingPlacement());
    EXPECT_FALSE(network.IsReady("rewardedVideo")) << "the shown ad is used up";
    // The refused call reports Failed through its own handler at once and leaves the running ad
    // alone, whose result arrives later.
    network.Show("video", record);
    EXPECT_EQ(std::vector<ShowResult>{ShowResult::Failed}, results) << "one ad at a time";

    // The ad lasts 3.0 seconds: at 2.9 its handler is still waiting, at 3.1 it has been called.
    StepSeconds(2.9f);
    EXPECT_EQ(1u, results.size());
    StepSeconds(0.2f);
    EXPECT_EQ((std::vector<ShowResult>{ShowResult::Failed, ShowResult::Skipped}), results);
    EXPECT_FALSE(network.IsShowing());

    StepSeconds(local.LoadSeconds() + 0.1f);
    ASSERT_TRUE(network.IsReady("rewardedVideo")) << "the next ad loads after a show";
    network.Show("rewardedVideo", record);
    StepSeconds(3.1f);
    EXPECT_EQ(ShowResult::Finished, results.back()) << "without a script, ads are watched to the end";
    // A long wait adds no result: Failed, Skipped and Finished stay the three entries.
    StepSeconds(30.0f);
    EXPECT_EQ(3u, results.size());
}

TEST_F(AdsTest, ShowingBeforeTheNetworkIsReadyFailsAtOnce) {
    std::vector<ShowResult> results;
    network.Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    network.Initialize("1234567", false);
    // Initialize has run, but no time has been stepped, so nothing has loaded and this call fails
    // like the one before it.
    network.Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    EXPECT_EQ((std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}), results);
    EXPECT_FALSE(network.IsShowing());
    EXPECT_THROW(local.SetReady("banner", true), std::invalid_argument);
}

TEST_F(AdsTest, ConsentRecordsReachTheNetworkAsHandedOver) {
    network.Initialize("1234567", false);
    AdMetaData gdpr("gdpr");
    gdpr.Set("consent", "true");
    network.SetMetaData(gdpr);
    ASSERT_EQ(1u, local.MetaData().size());
    EXPECT_EQ("gdpr", local.MetaData()[0].Category());
    EXPECT_EQ("true", local.MetaData()[0].Get("consent"));
    EXPECT_EQ("", local.MetaData()[0].Get("age"));
    network.Initialize("1234567", false);
    EXPECT_EQ(2, local.InitializeCount()) << "every start of the first scene initialises again";
}

TEST_F(AdsTest, TheOtherNetworksAnswerAsScriptedOrFail) {
    IRewardedAdNetwork& second = AdNetworks::Current().SecondNetwork();
    IRewardedAdNetwork& third = AdNetworks::Current().ThirdNetwork();
    EXPECT_FALSE(second.IsRewardedVideoReady());
    AdNetworks::Current().LocalSecond().SetReady(true);
    EXPECT_TRUE(second.IsRewardedVideoReady());
    AdNetworks::Current().LocalThird().SetReady(true);
    // The failure outranks the readiness set just before it; clearing it below brings that
    // readiness back.
    AdNetworks::Current().LocalThird().SetFailure("not initialised");
    try {
        static_cast<void>(third.IsRewardedVideoReady());
        ADD_FAILURE() << "a failing network must throw";
    } catch (const AdNetworkError& e) {
        EXPECT_STREQ("not initialised", e.what());
    }
    AdNetworks::Current().LocalThird().SetFailure(std::nullopt);
    EXPECT_TRUE(third.IsRewardedVideoReady());
}

}  // namespace
}  // namespace Engine
